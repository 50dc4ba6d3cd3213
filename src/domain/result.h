// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one shape of a fallible core function: a value, or an error carrying the message a user
// reads (Chinese, naming the cause). Callers test ok() and show error() as it is; where they
// must act differently (offer the repair, exit 2 instead of 1) they branch on cause(), never
// on the message text.
#include <string>
#include <utility>
#include <variant>

namespace navrelo {

enum class Cause {
  Failed,    // the environment failed: a file, the disk, the network (exit 1)
  BadInput,  // the caller's input cannot be honoured (exit 2)
  Damaged,   // the database is damaged: the repair is offered
  Busy,      // another process holds what is needed (a repair runs)
};

struct Error {
  std::string message;
  Cause cause = Cause::Failed;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(Error e) : v_(std::in_place_index<1>, std::move(e)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<0>(v_); }
  T& value() & { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }
  // The message of a failure; empty for a value.
  const std::string& error() const {
    static const std::string kNone;
    return ok() ? kNone : std::get<1>(v_).message;
  }
  Cause cause() const { return ok() ? Cause::Failed : std::get<1>(v_).cause; }
  // The failure itself, to pass on unchanged.
  Error failure() const { return ok() ? Error{} : std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error e) : error_(std::move(e)), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_.message; }
  Cause cause() const { return error_.cause; }
  Error failure() const { return error_; }

 private:
  Error error_;
  bool failed_ = false;
};

}  // namespace navrelo
