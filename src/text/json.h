// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON values for the command line's --json output, kept by nlohmann-json (keys keep insertion
// order). `dump()` always yields valid UTF-8: bytes that are not UTF-8 become U+FFFD.
//
// Only the forward declarations of nlohmann-json are pulled in here, so that the many command
// files stay quick to compile; code that wants the full library includes <nlohmann/json.hpp>
// and reaches the value through value().
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace navrelo::text {

using OrderedJson = nlohmann::ordered_json;

// A chainable front over nlohmann::ordered_json:
//   Json::object().set("ok", false).set("error", message)
//   Json::array().push(1).push("二")
class Json {
 public:
  Json();  // null
  Json(std::nullptr_t) : Json() {}
  Json(bool b);
  Json(const char* s);
  Json(std::string s);
  Json(std::string_view s);
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  Json(I i) : Json(IntTag{}, static_cast<int64_t>(i)) {}
  // Numbers print with at most 10 significant digits; a whole number prints without ".0".
  Json(double d);
  explicit Json(const OrderedJson& v);
  Json(const Json& o);
  Json(Json&& o);
  Json& operator=(const Json& o);
  Json& operator=(Json&& o);
  ~Json();

  static Json object();
  static Json array();

  // Object: appends (or replaces) a key. Array: appends.
  Json& set(const std::string& key, Json value);
  Json& push(Json value);

  std::string dump() const;
  const OrderedJson& value() const { return *v_; }
  OrderedJson& value() { return *v_; }

 private:
  struct IntTag {};
  Json(IntTag, int64_t i);
  std::unique_ptr<OrderedJson> v_;
};

// The one way a JSON document becomes text: compact, invalid UTF-8 replaced, never thrown on.
std::string dumpJson(const OrderedJson& v);

}  // namespace navrelo::text
