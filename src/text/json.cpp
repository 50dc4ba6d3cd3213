// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace navrelo::text {

Json::Json() : v_(std::make_unique<OrderedJson>()) {}
Json::Json(bool b) : v_(std::make_unique<OrderedJson>(b)) {}
Json::Json(const char* s) : v_(std::make_unique<OrderedJson>(std::string(s))) {}
Json::Json(std::string s) : v_(std::make_unique<OrderedJson>(std::move(s))) {}
Json::Json(std::string_view s) : v_(std::make_unique<OrderedJson>(std::string(s))) {}
Json::Json(IntTag, int64_t i) : v_(std::make_unique<OrderedJson>(i)) {}
Json::Json(const OrderedJson& v) : v_(std::make_unique<OrderedJson>(v)) {}
// The copy gets its own allocation, so later changes to either object do not reach the other.
Json::Json(const Json& o) : v_(std::make_unique<OrderedJson>(*o.v_)) {}
// A moved-from Json stays usable (null), as a moved-from nlohmann value does.
Json::Json(Json&& o) : v_(std::make_unique<OrderedJson>(std::move(*o.v_))) {}
Json& Json::operator=(const Json& o) {
  if (this != &o) v_ = std::make_unique<OrderedJson>(*o.v_);
  return *this;
}
Json& Json::operator=(Json&& o) {
  // The value moves into this object's existing allocation. o keeps its own pointer and is left
  // null rather than empty.
  if (this != &o) *v_ = std::move(*o.v_);
  return *this;
}
Json::~Json() = default;

Json::Json(double d) : Json() {
  if (!std::isfinite(d)) return;  // null: JSON has no NaN or infinity
  char buf[32];
  // "%.10g" rounds to 10 significant digits. For example, 0.1+0.2 prints "0.3" and reads back as
  // 0.3, and 2.99999999999 prints "3". A whole result below 1e15 is stored as int64, so it dumps
  // as "3" rather than "3.0".
  std::snprintf(buf, sizeof buf, "%.10g", d);
  const double r = std::strtod(buf, nullptr);
  if (r == std::floor(r) && std::fabs(r) < 1e15) *v_ = static_cast<int64_t>(r);
  else *v_ = r;
}

Json Json::object() { return Json(OrderedJson::object()); }
Json Json::array() { return Json(OrderedJson::array()); }

Json& Json::set(const std::string& key, Json value) {
  // set on anything that is not an object, including a string or number, replaces that value with
  // an empty object first. push does the same with arrays.
  if (!v_->is_object()) *v_ = OrderedJson::object();
  (*v_)[key] = std::move(*value.v_);
  return *this;
}

Json& Json::push(Json value) {
  if (!v_->is_array()) *v_ = OrderedJson::array();
  v_->push_back(std::move(*value.v_));
  return *this;
}

std::string Json::dump() const { return dumpJson(*v_); }

std::string dumpJson(const OrderedJson& v) {
  // An indent of -1 gives compact output. The replace handler writes U+FFFD for invalid UTF-8
  // instead of throwing.
  return v.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace navrelo::text
