// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pdf_text_map.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <iterator>
#include <optional>

namespace navrelo::ui {

namespace {

// A stretch of the original file and what replaces it.
struct Edit {
  // at and length refer to the original input; all edits are applied in order of at and must not
  // overlap.
  qsizetype at = 0;
  qsizetype length = 0;
  QByteArray with;
};

// The CJK Radicals Supplement and the ideograph each stands for (Unicode's
// EquivalentUnifiedIdeograph.txt); those that have none are left out.
struct Equivalent {
  char16_t radical;
  char32_t ideograph;
};
// Entries are in ascending radical order, which the lower_bound lookup in ideographOf relies on;
// radicals missing from the table map to themselves.
constexpr Equivalent kSupplement[] = {
    {0x2E81, 0x5382}, {0x2E82, 0x4E5B}, {0x2E83, 0x4E5A}, {0x2E84, 0x4E59}, {0x2E85, 0x4EBB}, {0x2E86, 0x5182},
    {0x2E87, 0x20628}, {0x2E88, 0x5200}, {0x2E89, 0x5202}, {0x2E8A, 0x535C}, {0x2E8B, 0x353E}, {0x2E8C, 0x5C0F},
    {0x2E8D, 0x5C0F}, {0x2E8E, 0x5140}, {0x2E8F, 0x5C23}, {0x2E90, 0x5C22}, {0x2E91, 0x21BC2}, {0x2E92, 0x5DF3},
    {0x2E93, 0x5E7A}, {0x2E94, 0x5F51}, {0x2E95, 0x2B739}, {0x2E96, 0x5FC4}, {0x2E97, 0x5FC3}, {0x2E98, 0x624C},
    {0x2E99, 0x6535}, {0x2E9B, 0x65E1}, {0x2E9C, 0x65E5}, {0x2E9D, 0x6708}, {0x2E9E, 0x6B7A}, {0x2E9F, 0x6BCD},
    {0x2EA0, 0x6C11}, {0x2EA1, 0x6C35}, {0x2EA2, 0x6C3A}, {0x2EA3, 0x706C}, {0x2EA4, 0x722B}, {0x2EA5, 0x722B},
    {0x2EA6, 0x4E2C}, {0x2EA7, 0x725B}, {0x2EA8, 0x72AD}, {0x2EA9, 0x738B}, {0x2EAA, 0x24D14}, {0x2EAB, 0x76EE},
    {0x2EAC, 0x793A}, {0x2EAD, 0x793B}, {0x2EAE, 0x25AD7}, {0x2EAF, 0x7CF9}, {0x2EB0, 0x7E9F}, {0x2EB1, 0x7F53},
    {0x2EB2, 0x7F52}, {0x2EB3, 0x34C1}, {0x2EB4, 0x5197}, {0x2EB5, 0x2626B}, {0x2EB6, 0x7F8A}, {0x2EB7, 0x2634C},
    {0x2EB8, 0x2634B}, {0x2EB9, 0x8002}, {0x2EBA, 0x8080}, {0x2EBB, 0x807F}, {0x2EBC, 0x8089}, {0x2EBD, 0x26951},
    {0x2EBE, 0x8279}, {0x2EBF, 0x8279}, {0x2EC0, 0x8279}, {0x2EC1, 0x864E}, {0x2EC2, 0x8864}, {0x2EC3, 0x8980},
    {0x2EC4, 0x897F}, {0x2EC5, 0x89C1}, {0x2EC6, 0x89D2}, {0x2EC7, 0x278B2}, {0x2EC8, 0x8BA0}, {0x2EC9, 0x8D1D},
    {0x2ECA, 0x27FB7}, {0x2ECB, 0x8F66}, {0x2ECC, 0x8FB6}, {0x2ECD, 0x8FB6}, {0x2ECE, 0x8FB6}, {0x2ECF, 0x9091},
    {0x2ED0, 0x9485}, {0x2ED1, 0x9577}, {0x2ED2, 0x9578}, {0x2ED3, 0x957F}, {0x2ED4, 0x95E8}, {0x2ED5, 0x28E0F},
    {0x2ED6, 0x961D}, {0x2ED7, 0x96E8}, {0x2ED8, 0x9752}, {0x2ED9, 0x97E6}, {0x2EDA, 0x9875}, {0x2EDB, 0x98CE},
    {0x2EDC, 0x98DE}, {0x2EDD, 0x98DF}, {0x2EDE, 0x2967F}, {0x2EDF, 0x98E0}, {0x2EE0, 0x9963}, {0x2EE1, 0x29810},
    {0x2EE2, 0x9A6C}, {0x2EE3, 0x9AA8}, {0x2EE4, 0x9B3C}, {0x2EE5, 0x9C7C}, {0x2EE6, 0x9E1F}, {0x2EE7, 0x5364},
    {0x2EE8, 0x9EA6}, {0x2EE9, 0x9EC4}, {0x2EEA, 0x9EFE}, {0x2EEB, 0x6589}, {0x2EEC, 0x9F50}, {0x2EED, 0x6B6F},
    {0x2EEE, 0x9F7F}, {0x2EEF, 0x7ADC}, {0x2EF0, 0x9F99}, {0x2EF1, 0x9F9C}, {0x2EF2, 0x4E80}, {0x2EF3, 0x9F9F},
};

// The ideograph a radical stands for; any other code point as it is. A Kangxi radical's is its
// compatibility decomposition.
char32_t ideographOf(char32_t u) {
  // NFKC is used only in the Kangxi Radicals block; when the result is not a single UTF-16 unit,
  // the radical is kept.
  if (u >= 0x2F00 && u <= 0x2FDF) {
    const QString s = QString(QChar(static_cast<char16_t>(u))).normalized(QString::NormalizationForm_KC);
    return s.size() == 1 ? s.at(0).unicode() : u;
  }
  const auto* end = std::end(kSupplement);
  // This finds the first entry whose radical is not below u; it counts only on an exact match.
  const auto* it = std::lower_bound(std::begin(kSupplement), end, u,
                                    [](const Equivalent& e, char32_t c) { return e.radical < c; });
  return it != end && it->radical == u ? it->ideograph : u;
}

// The value is uppercase hex padded to at least four digits, e.g. 0x41 gives 0041.
QByteArray hex4(uint v) { return QByteArray::number(v, 16).rightJustified(4, '0').toUpper(); }

// A destination string: the code point's UTF-16 units in hex.
QByteArray utf16Hex(char32_t u) {
  QByteArray out;
  // A code point above 0xFFFF becomes a surrogate pair and eight hex digits, e.g. 0x20000 gives
  // D840DC00.
  for (QChar unit : QString::fromUcs4(&u, 1)) out += hex4(unit.unicode());
  return out;
}

// One bfrange line "<lo> <hi> dst" with radicals replaced; nullopt when it has none.
std::optional<QByteArray> unifiedRange(const QByteArray& line) {
  // Only four-digit source codes match; a line of any other form is left as it is.
  static const QRegularExpression range(QStringLiteral("^<([0-9A-Fa-f]{4})> <([0-9A-Fa-f]{4})> (.+)$"));
  static const QRegularExpression code(QStringLiteral("<([0-9A-Fa-f]{4})>"));
  const auto m = range.match(QString::fromLatin1(line));
  if (!m.hasMatch()) return std::nullopt;
  const uint lo = m.captured(1).toUInt(nullptr, 16), hi = m.captured(2).toUInt(nullptr, 16);
  const QString dst = m.captured(3).trimmed();
  QList<char32_t> codes;
  if (dst.startsWith(QLatin1Char('['))) {
    for (auto it = code.globalMatch(dst); it.hasNext();) codes << it.next().captured(1).toUInt(nullptr, 16);
    // The array form needs one destination per source code, e.g. <0010> <0012> needs exactly
    // three.
    if (codes.size() != static_cast<qsizetype>(hi - lo + 1)) return std::nullopt;
  } else {
    const auto c = code.match(dst);
    // The single form must be exactly one four-digit code; a multi-unit destination or a reversed
    // range is left alone.
    if (!c.hasMatch() || c.capturedLength(0) != dst.size() || hi < lo) return std::nullopt;
    // A linear range: consecutive code points from the first.
    for (uint g = lo; g <= hi; ++g) codes << c.captured(1).toUInt(nullptr, 16) + (g - lo);
  }
  bool changed = false;
  for (char32_t& c : codes) {
    const char32_t u = ideographOf(c);
    changed |= u != c;
    c = u;
  }
  // An unchanged range returns nullopt so the caller keeps the original bytes.
  if (!changed) return std::nullopt;
  QByteArray out = '<' + hex4(lo) + "> <" + hex4(hi) + "> ";
  // Once any code is replaced, a range of more than one code is written as an explicit array,
  // because the replaced codes are no longer consecutive; each array entry is followed by a space.
  if (codes.size() == 1) return out + '<' + utf16Hex(codes.front()) + '>';
  out += '[';
  for (char32_t c : codes) out += '<' + utf16Hex(c) + "> ";
  return out + ']';
}

// The ToUnicode stream body with its radicals replaced; nullopt when it has none.
std::optional<QByteArray> unifiedMap(const QByteArray& body) {
  QList<QByteArray> lines = body.split('\n');
  bool changed = false;
  // inRanges runs from a line ending in beginbfrange to an endbfrange line; bfchar sections and
  // other lines pass through untouched.
  bool inRanges = false;
  for (QByteArray& line : lines) {
    if (line.endsWith("beginbfrange")) inRanges = true;
    else if (line == "endbfrange") inRanges = false;
    else if (inRanges)
      if (auto fixed = unifiedRange(line)) {
        line = *fixed;
        changed = true;
      }
  }
  if (!changed) return std::nullopt;
  return lines.join('\n');
}

}  // namespace

// Each map stream found is rewritten in place, and then its /Length, the xref entries and
// startxref are shifted to match. Any layout that does not fit the expected form returns the input
// unchanged.
QByteArray withIdeographsForRadicals(const QByteArray& pdf) {
  static const QByteArray kMapStart = "stream\n/CIDInit /ProcSet findresource begin";
  static const QByteArray kLengthKey = "<< /Length ";
  std::vector<Edit> edits;
  // The search resumes one byte past the last match, so every map stream is visited in file order.
  for (qsizetype at = pdf.indexOf(kMapStart); at >= 0; at = pdf.indexOf(kMapStart, at + 1)) {
    // "<< /Length N >>\nstream\n" then N bytes of map and "\nendstream".
    const qsizetype dict = pdf.lastIndexOf(kLengthKey, at);
    // The search runs backward from the stream keyword, so it finds the nearest dictionary before
    // it.
    if (dict < 0) return pdf;
    const qsizetype numberAt = dict + kLengthKey.size();
    const QByteArray between = pdf.mid(numberAt, at - numberAt);
    if (!between.endsWith(" >>\n")) return pdf;
    bool ok = false;
    const qsizetype length = between.chopped(4).toLongLong(&ok);
    // Adding 7 skips "stream\n" to reach the first byte of the map.
    const qsizetype body = at + 7;
    // The declared length is accepted only when "\nendstream" follows exactly that many bytes.
    if (!ok || pdf.mid(body + length, 10) != "\nendstream") return pdf;
    const auto fixed = unifiedMap(pdf.mid(body, length));
    if (!fixed) continue;
    // Each rewritten map yields two edits: the digits of /Length, e.g. 4 bytes of "1234 >>\n", and
    // the body itself.
    edits.push_back({numberAt, between.size() - 4, QByteArray::number(fixed->size())});
    edits.push_back({body, length, *fixed});
  }
  if (edits.empty()) return pdf;

  // Where a byte of the original lies in the new file.
  auto moved = [maps = edits](qsizetype x) {
    for (const Edit& e : maps)
      if (e.at < x) x += e.with.size() - e.length;
    return x;
  };
  // The one cross-reference table Qt writes: "xref\n0 N\n" and N lines of 20 bytes.
  const qsizetype xref = pdf.lastIndexOf("\nxref\n");
  // The table must lie after every map edit, so the entry rewrites added below never overlap them.
  if (xref < 0 || xref < edits.back().at) return pdf;
  const qsizetype head = xref + 6;
  const qsizetype headEnd = pdf.indexOf('\n', head);
  const QList<QByteArray> counts = pdf.mid(head, headEnd - head).split(' ');
  bool ok = false;
  // Only a single subsection starting at object 0 is accepted; any other header leaves ok false
  // and returns the input.
  const int entries = counts.size() == 2 && counts[0] == "0" ? counts[1].toInt(&ok) : 0;
  if (!ok) return pdf;
  for (int i = 0; i < entries; ++i) {
    const qsizetype line = headEnd + 1 + qsizetype(i) * 20;
    const QByteArray entry = pdf.mid(line, 20);
    // Each entry is 20 bytes: a 10-digit offset, a space, a 5-digit generation, a space, the type
    // and a two-byte end of line.
    if (entry.size() != 20 || entry[10] != ' ' || entry[16] != ' ') return pdf;
    // Free entries carry no file offset and are left unchanged.
    if (entry[17] != 'n') continue;
    const qsizetype offset = entry.left(10).toLongLong(&ok);
    if (!ok) return pdf;
    // The new offset is zero-padded to 10 digits so every entry stays 20 bytes long.
    edits.push_back({line, 10, QByteArray::number(moved(offset)).rightJustified(10, '0')});
  }
  const qsizetype start = pdf.lastIndexOf("startxref\n");
  // Adding 10 skips "startxref\n" to the offset line.
  const qsizetype startEnd = start < 0 ? -1 : pdf.indexOf('\n', start + 10);
  if (startEnd < 0) return pdf;
  const qsizetype xrefAt = pdf.mid(start + 10, startEnd - start - 10).toLongLong(&ok);
  if (!ok) return pdf;
  // startxref points at the table, which the map edits also moved.
  edits.push_back({start + 10, startEnd - start - 10, QByteArray::number(moved(xrefAt))});

  // Edits were gathered as maps, then xref entries, then startxref, so they are sorted by position
  // before the single copying pass.
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
  QByteArray out;
  out.reserve(pdf.size() + 4096);
  qsizetype from = 0;
  for (const Edit& e : edits) {
    out += pdf.mid(from, e.at - from);
    out += e.with;
    // The original bytes covered by the edit are skipped.
    from = e.at + e.length;
  }
  out += pdf.mid(from);
  return out;
}

}  // namespace navrelo::ui
