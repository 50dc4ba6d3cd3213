// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's style: the one Qt would use, except that the toolbar's overflow arrow is
// loaded when it is first drawn. Qt's styles load that arrow from an image file while a toolbar
// is being built, and the image reader then opens every image format plugin to recognise it:
// a few milliseconds before the window's first frame, for a button that shows only when the
// window is too narrow for its toolbar.
#include <QIconEngine>
#include <QProxyStyle>
#include <functional>

namespace navrelo::ui {

// An icon made by `make` the first time it is drawn or measured.
class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
  QString key() const override { return QStringLiteral("navrelo-deferred"); }

 private:
  const QIcon& icon();

  std::function<QIcon()> make_;
  QIcon icon_;
  bool made_ = false;
};

class AppStyle : public QProxyStyle {
 public:
  // Over the style named `key` (the one QApplication chose: platform, -style, QT_STYLE_OVERRIDE).
  explicit AppStyle(const QString& key) : QProxyStyle(key) {}

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace navrelo::ui
