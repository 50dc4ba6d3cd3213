// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data folder and the open database in one include: where the data lives (data_roots.h),
// whether newdata.dll is sound (database_check.h) and the one call that opens it (app_data.h).
#include "app/app_data.h"
#include "app/data_roots.h"
#include "app/database_check.h"
