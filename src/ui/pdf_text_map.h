// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text a PDF gives back when copied or searched comes from each font's ToUnicode map,
// which Qt builds by asking the font for every code point from 0 up and keeping the first one
// that shows each glyph. CJK fonts such as Noto Sans CJK draw a Kangxi radical (U+2F00 …) and
// its ideograph (⽔ U+2F54, 水 U+6C34) with one glyph, so the radical, lower in the code
// space, wins: 水 火 行 音 and some thirty others are copied as radicals and never found.
#include <QByteArray>

namespace navrelo::ui {

// `pdf` as Qt's PDF writer made it, with every radical of its ToUnicode maps replaced by the
// ideograph it stands for (Kangxi radicals and the supplement's simplified forms, ⻙ for 韦,
// alike); stream lengths and the cross reference table follow. A file whose maps or table are not laid out as Qt writes them is
// returned unchanged.
QByteArray withIdeographsForRadicals(const QByteArray& pdf);

}  // namespace navrelo::ui
