#pragma once
// Where the online lookups of the tools and fortune pages find their settings and data, read
// when a lookup starts (the lookups themselves run through a RunController).
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

namespace navrelo::ui {

struct LookupPlaces {
  std::filesystem::path dataDir;  // services.ini and jryc.htm; empty: no data folder
  std::string databasePath;       // newdata.dll (N81, 姓氏起源); empty: none
  QString surname;                // the current surname
};
using LookupPlacesSource = std::function<LookupPlaces()>;

}  // namespace navrelo::ui
