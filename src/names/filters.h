// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two filters over stored names and what they share; each lives in its own file.
#include "names/filter_rows.h"
#include "names/numerology_filter.h"
#include "names/stored_columns.h"
#include "names/super_filter.h"
