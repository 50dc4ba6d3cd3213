// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/skins/skin_window.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/skins/skin.h"

namespace navrelo::ui {

namespace {

// A miniature window in the skin's colours: title band, a list with a selected row, a button.
QIcon preview(const Skin& skin, qreal dpr) {
  // The icon is drawn in logical 72 × 48 units on a pixmap scaled by the device pixel ratio, so at
  // a ratio of 2 it holds 144 × 96 pixels and stays sharp; the rectangles below lay out a title
  // band, a list with one highlighted row and a small button.
  const QSize size(72, 48);
  QPixmap pm(size * dpr);
  pm.setDevicePixelRatio(dpr);
  const QPalette& p = skin.palette;
  QPainter g(&pm);
  g.setRenderHint(QPainter::Antialiasing);
  g.fillRect(QRect(QPoint(0, 0), size), p.color(QPalette::Window));
  g.fillRect(QRect(0, 0, 72, 9), p.color(QPalette::Highlight));
  g.fillRect(QRect(5, 13, 44, 30), p.color(QPalette::Base));
  g.fillRect(QRect(5, 22, 44, 7), p.color(QPalette::Highlight));
  g.setPen(p.color(QPalette::Text));
  for (int y : {17, 35, 40}) g.drawLine(8, y, 40, y);
  g.setPen(p.color(QPalette::HighlightedText));
  g.drawLine(8, 25, 40, 25);
  g.fillRect(QRect(53, 13, 15, 9), p.color(QPalette::Button));
  g.setPen(p.color(QPalette::ButtonText));
  g.drawLine(56, 17, 65, 17);
  g.setPen(p.color(QPalette::WindowText));
  // An outline of 71 × 47 keeps the one-pixel pen inside the 72 × 48 picture.
  g.drawRect(QRect(0, 0, 71, 47));
  return QIcon(pm);
}

}  // namespace

SkinWindow::SkinWindow(std::function<QString()> dataFolder, std::function<void(const QString&)> report,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), dataFolder_(std::move(dataFolder)), report_(std::move(report)) {
  setObjectName(QStringLiteral("SkinWindow"));
  setWindowTitle(QStringLiteral("更换皮肤"));
  auto* grid = new QGridLayout;
  const qreal dpr = devicePixelRatioF();
  const QStringList ids = skinIds();
  for (int i = 0; i < ids.size(); ++i) {
    const Skin skin = loadSkin(ids[i]);
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("按钮皮肤%1").arg(i + 1));
    b->setText(skin.name);
    b->setIcon(preview(skin, dpr));
    b->setIconSize(QSize(72, 48));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumWidth(96);
    // The id is copied into the lambda, so each button keeps its own skin after the loop's list is
    // gone.
    connect(b, &QToolButton::clicked, this, [this, id = ids[i]] { choose(id); });
    // Four buttons per row: the sixth skin (i = 5) goes to row 1, column 1.
    grid->addWidget(b, i / 4, i % 4);
  }
  auto* def = new QPushButton(QStringLiteral("恢复默认皮肤"), this);
  def->setObjectName(QStringLiteral("按钮默认皮肤"));
  connect(def, &QPushButton::clicked, this, [this] { choose(QString::fromLatin1(kDefaultSkin)); });
  auto* box = new QVBoxLayout(this);
  box->addLayout(grid);
  box->addWidget(def, 0, Qt::AlignRight);
}

// Nothing is remembered when applySkin refuses the id. With no data folder yet, the skin still
// applies for this session. Only a failed write of skin.ini is reported, because rememberSkin
// returns an empty text on success.
void SkinWindow::choose(const QString& id) {
  if (!applySkin(id)) return;
  const QString folder = dataFolder_ ? dataFolder_() : QString();
  if (folder.isEmpty()) return;
  if (const QString why = rememberSkin(folder, id); !why.isEmpty() && report_)
    report_(QStringLiteral("皮肤已更换，但无法保存到 skin.ini（") + why + QStringLiteral("），下次启动将使用默认皮肤"));
}

}  // namespace navrelo::ui
