#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "app/data_directory.h"
#include "db/database.h"
#include "domain/ganzhi.h"
#include "names/active_list.h"
#include "names/filters.h"
#include "ui/background_run.h"
#include "ui/dictionary_window.h"
#include "ui/favourites_window.h"
#include "ui/fortune_page.h"
#include "ui/html_view.h"
#include "ui/message_service.h"
#include "ui/name_list.h"
#include "ui/score_report_window.h"
#include "ui/tools_page.h"
#include "ui/waiting_panel.h"
#include "ui/window_registry.h"
#include "ui/ziwei_page.h"

// Resources of a static library register only when asked.
static void initUiResources() { Q_INIT_RESOURCE(icons); }

namespace navrelo::ui {

namespace {

const char* kTip = "提示：双击名字可以看到详细解释  右键点击可以使用更多的功能";

QString s(const char* utf8) { return QString::fromUtf8(utf8); }

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(s(caption), parent);
  b->setObjectName(s(name));
  return b;
}

QLabel* label(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(s(caption), parent);
  if (name && *name) l->setObjectName(s(name));
  return l;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, const QString& current,
                 bool editable) {
  auto* c = new QComboBox(parent);
  c->setObjectName(s(name));
  c->addItems(items);
  c->setEditable(editable);
  c->setCurrentText(current);
  c->setMaxVisibleItems(16);
  return c;
}

QStringList numbers(int from, int to, int width) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << QString::number(i).rightJustified(width, QLatin1Char('0'));
  return out;
}

QStringList yearItems() { return numbers(1970, 2060, 4); }
QStringList monthItems() { return numbers(1, 12, 2); }
QStringList dayItems() { return numbers(1, 31, 2); }
QStringList hourItems() { return numbers(1, 23, 2) << QStringLiteral("00"); }
QStringList minuteItems() { return numbers(1, 59, 2) << QStringLiteral("00"); }

const char* kIntro =
    "欢迎使用 Navrelo 取名软件\n\n"
    "一、宝宝信息：填写姓氏、性别、名字总长、出生日期与时辰，可固定名字中的某一个字，"
    "并可指定名字须包含的五行；勾选“自动匹配喜用神”后，软件按生辰八字推算的喜用神自动勾选五行。\n\n"
    "二、生成名字：经典模式从常用字库中随机组合；高分模式只保留高分名字；明星字库采用明星常用字；"
    "诗词模式从古诗词中挑选汉字；组合模式用你自己输入的汉字两两组合。每个名字都附带拼音、五行、"
    "简体与康熙笔画、五格数理与评分。\n\n"
    "三、名字评分：按《康熙字典》笔画计算天格、人格、地格、外格、总格，结合八十一数理与三才配置"
    "给出详细解析与分数。\n\n"
    "四、生辰八字：列出四柱、纳音、五行个数与旺衰，给出喜用神与取名建议。\n\n"
    "五、名字管理：超级筛选、数理筛选、自选列表（可保存评分报告）、导出为文本或电子表格。\n\n"
    "六、其他：新华字典、姓氏起源、英文名、小名、紫微斗数、星座运程与万年历。\n\n"
    "使用步骤：1、设置宝宝信息 → 2、选择取名模式 → 3、生成名字 → 双击名字查看详细解释。";

}  // namespace

MainWindow::MainWindow(MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
  initUiResources();
  setObjectName(QStringLiteral("MainWindow"));
  run_ = new BackgroundRun(this);
  combinationRun_ = new BackgroundRun(this);
  buildToolbar();
  buildStatusBar();
  buildCentral();
  buildListMenu();
  registerAuxWindows(*this);
  onCreated();
}

MainWindow::~MainWindow() {
  run_->stopAndWait();
  combinationRun_->stopAndWait();
  if (originThread_.joinable()) originThread_.join();
}

// ---------------------------------------------------------------- construction

void MainWindow::buildToolbar() {
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("工具条1"));
  bar->setMovable(false);
  bar->setIconSize(QSize(32, 32));
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  struct Item {
    const char* caption;
    const char* icon;
    const char* hint;
  };
  const Item items[] = {
      {"开始取名", "start", "点击此处进入取名功能"}, {"生辰八字", "chart", ""},
      {"名字评分", "score", ""},                     {"自选列表", "favourites", ""},
      {"新华字典", "dictionary", ""},                {"趣味工具", "tools", ""},
      {"紫微斗数", "ziwei", ""},                     {"万年历", "calendar", ""},
  };
  int index = 0;
  for (const Item& it : items) {
    if (index > 0) {
      bar->addSeparator();
      ++index;
    }
    QAction* a = bar->addAction(QIcon(QStringLiteral(":/icons/%1.svg").arg(s(it.icon))), s(it.caption));
    a->setObjectName(QStringLiteral("工具条1_") + s(it.caption));
    if (*it.hint) a->setToolTip(s(it.hint));
    const int idx = index++;
    connect(a, &QAction::triggered, this, [this, idx] { onToolbar(idx); });
  }
  addToolBar(Qt::TopToolBarArea, bar);
}

void MainWindow::buildStatusBar() {
  auto* sb = new QStatusBar(this);
  sb->setObjectName(QStringLiteral("状态条1"));
  status1_ = new QLabel(sb);
  status1_->setObjectName(QStringLiteral("状态条1_栏1"));
  status2_ = new QLabel(sb);
  status2_->setObjectName(QStringLiteral("状态条1_栏2"));
  sb->addWidget(status1_, 1);
  sb->addPermanentWidget(status2_, 0);
  setStatusBar(sb);
}

void MainWindow::buildCentral() {
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("主窗口背景"));
  central->setAttribute(Qt::WA_StyledBackground, true);
  central->setStyleSheet(QStringLiteral(
      "QWidget#主窗口背景{border-image:url(:/icons/background.svg) 0 0 0 0 stretch stretch;}"));
  setCentralWidget(central);

  tabs_ = new QTabWidget(central);
  tabs_->setObjectName(QStringLiteral("高级选择夹1"));
  tabs_->setUsesScrollButtons(true);
  // Twelve captions share the strip: compact tabs keep all of them in view at the designed size.
  tabs_->setStyleSheet(QStringLiteral(
      "QTabBar::tab{padding:3px 4px;margin-right:1px;border:1px solid palette(mid);border-bottom:none;"
      "border-top-left-radius:3px;border-top-right-radius:3px;background:palette(button);color:palette(button-text);}"
      "QTabBar::tab:selected{background:palette(base);color:palette(text);}"));
  QFont tabFont = tabs_->tabBar()->font();
  tabFont.setPointSizeF(tabFont.pointSizeF() - 1);
  tabs_->tabBar()->setFont(tabFont);
  tabs_->setDocumentMode(false);
  tabs_->addTab(buildModesPage(), s("0模式选择"));
  tabs_->addTab(buildProfilePage(), s("1宝宝信息设置"));
  tabs_->addTab(buildChartQueryPage(), s("2生辰八字"));
  tabs_->addTab(buildFortunePage(), s("3名字评分"));
  auto* toolsPage = new ToolsPage([this](const QString& c) { return lookUpCharacter(c); });
  connect(toolsPage, &ToolsPage::fortuneRequested, this, [this] { showPage(PageFortune); });
  tabs_->addTab(toolsPage, s("4趣味工具"));
  tabs_->addTab(buildHighScorePage(), s("5高分模式"));
  tabs_->addTab(buildCombinationPage(), s("6组合模式"));
  tabs_->addTab(buildClassicPage(), s("7经典模式"));
  tabs_->addTab(new ZiweiPage, s("8紫微排盘"));
  tabs_->addTab(buildCelebrityPage(), s("9明星模式"));
  tabs_->addTab(buildBirthChartPage(), s("10生辰八字"));
  tabs_->addTab(buildScoringPage(), s("11名字评分2"));
  connect(tabs_, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);

  skinButton_ = button(central, "按钮5", "更换皮肤");
  connect(skinButton_, &QPushButton::clicked, this, [this] { openWindow(AuxWindow::Skin); });

  tipLabel_ = label(central, "标签使用提示", kTip);
  tipLabel_->setStyleSheet(QStringLiteral("color:palette(link);"));  // the skin's emphasis colour

  fullNameLabel_ = label(central, "完整名字", "");
  fullNameLabel_->hide();

  exportBar_ = new QProgressBar(central);
  exportBar_->setObjectName(QStringLiteral("进度条导出名字"));
  exportBar_->hide();

  waiting_ = new WaitingPanel(central);
  connect(waiting_, &WaitingPanel::stopClicked, this, [this] { run_->cancel(); });

  // Floating action panel of the name lists.
  panel_ = new QWidget(central);
  panel_->setObjectName(QStringLiteral("图片框1"));
  panel_->setAutoFillBackground(true);
  auto* pl = new QHBoxLayout(panel_);
  pl->setContentsMargins(4, 4, 4, 4);
  const std::pair<const char*, ListAction> panelButtons[] = {
      {"名字评分", ListAction::Score},
      {"复制此名", ListAction::Copy},
      {"加入列表", ListAction::AddFavourite},
      {"查看自选", ListAction::ViewFavourites}};
  for (const auto& [caption, action] : panelButtons) {
    auto* b = new QPushButton(s(caption), panel_);
    b->setObjectName(QStringLiteral("图片框1_") + s(caption));
    const ListAction a = action;
    connect(b, &QPushButton::clicked, this, [this, a] { runListAction(a, ActionSource::MainPanel); });
    pl->addWidget(b);
  }
  panel_->hide();
}

QWidget* MainWindow::buildModesPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("模式选择页"));
  introText_ = new QTextEdit(page);
  introText_->setObjectName(QStringLiteral("编辑框1"));
  introText_->setReadOnly(true);
  introText_->setPlainText(s(kIntro));

  modeButtons_ = new QWidget(page);
  auto* row = new QHBoxLayout(modeButtons_);
  row->setContentsMargins(0, 0, 0, 0);
  auto* setBaby = button(modeButtons_, "按钮设置宝宝信息", "1、设置宝宝信息");
  auto* group = new QGroupBox(s("2、选择相应的取名模式"), modeButtons_);
  group->setObjectName(QStringLiteral("分组框模式选择"));
  auto* gl = new QHBoxLayout(group);
  gl->setContentsMargins(6, 2, 6, 2);
  auto radio = [&](const char* name, const char* caption) {
    auto* r = new QRadioButton(s(caption), group);
    r->setObjectName(s(name));
    gl->addWidget(r);
    return r;
  };
  modeClassic_ = radio("单选框经典模式", "经典模式");
  modeHigh_ = radio("单选框高分模式", "高分模式");
  modeCelebrity_ = radio("单选框未来之星", "明星字库");
  modePoetry_ = radio("单选框诗词模式", "诗词模式");
  modeCombination_ = radio("单选框组合模式", "组合模式");
  modeEnglish_ = radio("单选框取英文名", "取英文名");
  modeNickname_ = radio("单选框起小名", "起小名");
  modeClassic_->setChecked(true);
  auto* generate = button(modeButtons_, "按钮生成", "3、生成名字");
  for (QPushButton* b : {setBaby, generate}) {
    b->setMinimumHeight(36);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
  }
  row->addWidget(setBaby);
  row->addWidget(group, 1);
  row->addWidget(generate);
  connect(setBaby, &QPushButton::clicked, this, [this] {
    showPage(PageProfile);
    setStatusText(s("正在设置宝宝相关信...."));
  });
  connect(generate, &QPushButton::clicked, this, &MainWindow::onGenerate);
  return page;
}

QWidget* MainWindow::buildProfilePage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("宝宝信息设置页"));
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(16, 10, 16, 10);

  auto* head = new QHBoxLayout;
  digitEdit_ = new QLineEdit(s("1、"), page);
  digitEdit_->setObjectName(QStringLiteral("编辑框3"));
  digitEdit_->setFixedWidth(34);
  digitEdit_->setFrame(false);
  digitEdit_->setStyleSheet(QStringLiteral("background:transparent;font-weight:bold;"));
  headingLabel_ = label(page, "标签1", "请设置宝宝相关信息");
  QFont hf = headingLabel_->font();
  hf.setPointSize(hf.pointSize() + 3);
  hf.setBold(true);
  headingLabel_->setFont(hf);
  headingLabel_->installEventFilter(this);
  head->addWidget(digitEdit_);
  head->addWidget(headingLabel_);
  head->addStretch(1);
  outer->addLayout(head);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(8);
  int r = 0;
  grid->addWidget(label(page, "标签姓氏", "宝宝姓氏："), r, 0);
  surnameEdit_ = new QLineEdit(page);
  surnameEdit_->setObjectName(QStringLiteral("编辑框姓氏"));
  surnameEdit_->setMaximumWidth(120);
  grid->addWidget(surnameEdit_, r, 1);
  grid->addWidget(label(page, "标签性别", "宝宝性别："), r, 2);
  auto* genderBox = new QWidget(page);
  auto* gl = new QHBoxLayout(genderBox);
  gl->setContentsMargins(0, 0, 0, 0);
  boy_ = new QRadioButton(s("男"), genderBox);
  boy_->setObjectName(QStringLiteral("单选框男"));
  girl_ = new QRadioButton(s("女"), genderBox);
  girl_->setObjectName(QStringLiteral("单选框女"));
  boy_->setChecked(true);
  gl->addWidget(boy_);
  gl->addWidget(girl_);
  gl->addStretch(1);
  grid->addWidget(genderBox, r, 3);
  ++r;

  grid->addWidget(label(page, "标签名字个数", "名字总长："), r, 0);
  lengthBox_ = combo(page, "组合框设置名字个数", {s("二字"), s("三字"), s("四字")}, s("三字"), false);
  grid->addWidget(lengthBox_, r, 1);
  auto* fixedRow = new QWidget(page);
  auto* fl = new QHBoxLayout(fixedRow);
  fl->setContentsMargins(0, 0, 0, 0);
  fixedCharBox_ = new QCheckBox(s("第"), fixedRow);
  fixedCharBox_->setObjectName(QStringLiteral("选择框自定义名字"));
  fixedPosBox_ = combo(fixedRow, "组合框名字限定字位数", {"2", "3", "4"}, "2", false);
  fixedCharEdit_ = new QLineEdit(s("玉"), fixedRow);
  fixedCharEdit_->setObjectName(QStringLiteral("编辑框限定字"));
  fixedCharEdit_->setMaximumWidth(50);
  fl->addWidget(fixedCharBox_);
  fl->addWidget(fixedPosBox_);
  fl->addWidget(label(fixedRow, "标签限定字", "个字为"));
  fl->addWidget(fixedCharEdit_);
  fl->addWidget(label(fixedRow, "标签限定字说明", "（名字中固定某个字，含姓氏计算位置）"));
  fl->addStretch(1);
  grid->addWidget(fixedRow, r, 2, 1, 2);
  ++r;

  grid->addWidget(label(page, "标签出生日期", "出生时间(公历)："), r, 0);
  auto* dateRow = new QWidget(page);
  auto* dl = new QHBoxLayout(dateRow);
  dl->setContentsMargins(0, 0, 0, 0);
  year1_ = combo(dateRow, "组合框年1", yearItems(), "2014", true);
  month1_ = combo(dateRow, "组合框月1", monthItems(), "01", true);
  day1_ = combo(dateRow, "组合框日1", dayItems(), "01", true);
  hour1_ = combo(dateRow, "组合框时1", hourItems(), "01", true);
  minute1_ = combo(dateRow, "组合框分1", minuteItems(), "01", true);
  const std::pair<QComboBox*, const char*> parts[] = {
      {year1_, "年"}, {month1_, "月"}, {day1_, "日"}, {hour1_, "时"}, {minute1_, "分"}};
  for (const auto& [c, unit] : parts) {
    dl->addWidget(c);
    dl->addWidget(label(dateRow, "", unit));
  }
  dl->addStretch(1);
  grid->addWidget(dateRow, r, 1, 1, 3);
  ++r;
  outer->addLayout(grid);

  elementGroup_ = new QGroupBox(s("名字须包含的五行"), page);
  elementGroup_->setObjectName(QStringLiteral("分组框23"));
  auto* el = new QHBoxLayout(elementGroup_);
  for (int i = 0; i < 5; ++i) {
    elementBoxes_[i] = new QCheckBox(QString::fromStdString(std::string(domain::kElementTexts[i])), elementGroup_);
    elementBoxes_[i]->setObjectName(QStringLiteral("选择框%1").arg(i + 3));
    el->addWidget(elementBoxes_[i]);
  }
  el->addWidget(label(elementGroup_, "标签五行提示", "(姓氏对应五行，自动勾选，不可选择)"));
  autoMatch_ = new QCheckBox(s("自动匹配喜用神"), elementGroup_);
  autoMatch_->setObjectName(QStringLiteral("选择框2"));
  el->addSpacing(16);
  el->addWidget(autoMatch_);
  el->addStretch(1);
  outer->addWidget(elementGroup_);
  elementGroup_->hide();

  hourGroup_ = new QGroupBox(s("农历23时处理"), page);
  hourGroup_->setObjectName(QStringLiteral("分组框24"));
  auto* hl = new QHBoxLayout(hourGroup_);
  hour23_ = new QCheckBox(s("勾选后，按农历历法，23时出生的宝宝，农历日期将计算为为第二天的子时"), hourGroup_);
  hour23_->setObjectName(QStringLiteral("选择框1"));
  hl->addWidget(hour23_);
  outer->addWidget(hourGroup_);
  hourGroup_->hide();

  auto* buttons = new QHBoxLayout;
  auto* save = button(page, "按钮保存设置", "保存设置");
  auto* chart = button(page, "按钮五行缺什么", "查看生辰八字");
  auto* calendar = button(page, "按钮12", "查询万年历");
  for (QPushButton* b : {save, chart, calendar}) {
    b->setMinimumSize(110, 32);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  outer->addSpacing(6);
  outer->addLayout(buttons);

  auto* del = new QHBoxLayout;
  auto* delButton = button(page, "按钮16", "删除已生成名字");
  del->addWidget(label(page, "标签删除提示", "提示：如使用中途更改过宝宝信息，可删除之前缓存的名字！"));
  del->addWidget(delButton);
  del->addStretch(1);
  outer->addLayout(del);
  outer->addStretch(1);

  fixedPosBox_->setEnabled(false);
  fixedCharEdit_->setEnabled(false);
  connect(surnameEdit_, &QLineEdit::textChanged, this, &MainWindow::onSurnameEdited);
  connect(fixedCharBox_, &QCheckBox::toggled, this, &MainWindow::onFixedCharToggled);
  connect(autoMatch_, &QCheckBox::clicked, this, &MainWindow::onAutoMatchClicked);
  connect(save, &QPushButton::clicked, this, &MainWindow::onSaveProfile);
  connect(chart, &QPushButton::clicked, this, [this] { showPage(PageBirthChart); });
  connect(calendar, &QPushButton::clicked, this, [this] { openWindow(AuxWindow::LunarClock); });
  connect(delButton, &QPushButton::clicked, this, &MainWindow::onDeleteGenerated);
  return page;
}

QWidget* MainWindow::buildChartQueryPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("生辰八字查询页"));
  chartInputs_ = new QWidget(page);
  auto* l = new QHBoxLayout(chartInputs_);
  l->setContentsMargins(0, 0, 0, 0);
  chartSurname_ = new QLineEdit(chartInputs_);
  chartSurname_->setObjectName(QStringLiteral("编辑框生辰八字姓"));
  chartSurname_->setMaximumWidth(60);
  chartGiven_ = new QLineEdit(chartInputs_);
  chartGiven_->setObjectName(QStringLiteral("编辑框生辰八字名字"));
  chartGiven_->setMaximumWidth(70);
  chartGender_ = combo(chartInputs_, "组合框生辰八字性别", {s("男"), s("女")}, s("男"), false);
  chartYear_ = combo(chartInputs_, "组合框生辰八字年", yearItems(), "2014", true);
  chartMonth_ = combo(chartInputs_, "组合框生辰八字月", monthItems(), "01", true);
  chartDay_ = combo(chartInputs_, "组合框生辰八字日", dayItems(), "01", true);
  chartHour_ = combo(chartInputs_, "组合框生辰八字时", hourItems(), "01", true);
  chartMinute_ = combo(chartInputs_, "组合框生辰八字分", minuteItems(), "01", true);
  l->addWidget(label(chartInputs_, "", "姓"));
  l->addWidget(chartSurname_);
  l->addWidget(label(chartInputs_, "", "名"));
  l->addWidget(chartGiven_);
  l->addWidget(chartGender_);
  const std::pair<QComboBox*, const char*> parts[] = {{chartYear_, "年"},
                                                       {chartMonth_, "月"},
                                                       {chartDay_, "日"},
                                                       {chartHour_, "时"},
                                                       {chartMinute_, "分"}};
  for (const auto& [c, unit] : parts) {
    l->addWidget(c);
    l->addWidget(label(chartInputs_, "", unit));
  }
  auto* go = button(chartInputs_, "按钮_开始算命", "测试八字");
  l->addWidget(go);
  l->addStretch(1);
  chartView_ = new HtmlView(page);
  chartView_->setObjectName(QStringLiteral("超文本浏览框生辰八字"));
  connect(go, &QPushButton::clicked, this, [this] { onChartQuery(false); });
  return page;
}

QWidget* MainWindow::buildFortunePage() {
  auto* page = new FortunePage(tabs_);
  fortuneYear_ = page->yearBox(), fortuneMonth_ = page->monthBox(), fortuneDay_ = page->dayBox();
  fortuneGroup_ = page->group();
  return page;
}

QWidget* MainWindow::buildEmptyPage(const QString& objectName) {
  auto* page = new QWidget;
  page->setObjectName(objectName);
  return page;
}

QWidget* MainWindow::buildHighScorePage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("高分模式页"));
  highList_ = makeNameList(page, s("超级列表框高分模式"), true);
  highButtons_ = new QWidget(page);
  auto* l = new QHBoxLayout(highButtons_);
  l->setContentsMargins(0, 0, 0, 0);
  auto* again = button(highButtons_, "按钮高分模式生成", "再次生成");
  auto* sort = button(highButtons_, "按钮高分模式排序", "按评分排序");
  auto* txt = button(highButtons_, "按钮高分模式导出名字文本", "导出名字(文本)");
  auto* csv = button(highButtons_, "按钮高分模式导出名字", "导出名字(电子表格)");
  for (QPushButton* b : {again, sort, txt, csv}) l->addWidget(b);
  l->addStretch(1);
  connect(again, &QPushButton::clicked, this, [this] {
    highList_->clear();
    startRandomRun(PageHighScore);
  });
  connect(sort, &QPushButton::clicked, this, [this] { sortByScore(highList_, s("高分")); });
  connect(highList_->header(), &QHeaderView::sectionClicked, this,
          [this] { sortByScore(highList_, s("高分")); });
  connect(txt, &QPushButton::clicked, this, [this] { exportList(highList_, false); });
  connect(csv, &QPushButton::clicked, this, [this] { exportList(highList_, true); });
  return page;
}

QWidget* MainWindow::buildCombinationPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("组合模式页"));
  combinationList_ = makeNameList(page, s("超级列表框组合模式"));
  combinationColumn_ = new QWidget(page);
  auto* l = new QVBoxLayout(combinationColumn_);
  l->setContentsMargins(0, 0, 0, 0);
  auto* hint = new QGroupBox(s("提示"), combinationColumn_);
  hint->setObjectName(QStringLiteral("分组框组合模式提示"));
  auto* hl = new QVBoxLayout(hint);
  auto* hintText = label(hint, "标签组合模式提示", "请输入要用于取名的汉字。格式随意，软件会智能提取汉字。");
  hintText->setWordWrap(true);
  hl->addWidget(hintText);
  combinationInput_ = new QLineEdit(s("在此输入自选字"), combinationColumn_);
  combinationInput_->setObjectName(QStringLiteral("编辑框组合模式字"));
  combinationButton_ = button(combinationColumn_, "按钮组合模式生成", "生成名字");
  auto* txt = button(combinationColumn_, "按钮14", "导出名字(文本)");
  auto* csv = button(combinationColumn_, "按钮导出名字1", "导出名字(电子表格)");
  combinationTemp_ = new QTextEdit(combinationColumn_);
  combinationTemp_->setObjectName(QStringLiteral("编辑框组合模式临时用"));
  combinationTemp_->hide();
  l->addWidget(hint);
  l->addWidget(combinationInput_);
  l->addWidget(combinationButton_);
  l->addWidget(txt);
  l->addWidget(csv);
  l->addStretch(1);
  connect(combinationButton_, &QPushButton::clicked, this, &MainWindow::onCombinationGenerate);
  connect(combinationRun_, &BackgroundRun::rows, this,
          [this](const std::vector<db::NameRecord>& rows) { appendNameRows(combinationList_, rows, true); });
  connect(combinationRun_, &BackgroundRun::finished, this, [this] { combinationButton_->setEnabled(true); });
  connect(txt, &QPushButton::clicked, this, [this] { exportList(combinationList_, false); });
  connect(csv, &QPushButton::clicked, this, [this] { exportList(combinationList_, true); });
  return page;
}

QWidget* MainWindow::buildClassicPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("经典模式页"));
  classicList_ = makeClassicList(page, s("超级列表框经典模式"));
  classicButtons_ = new QWidget(page);
  auto* l = new QHBoxLayout(classicButtons_);
  l->setContentsMargins(0, 0, 0, 0);
  auto* again = button(classicButtons_, "按钮经典生成", "再次生成");
  auto* attrs = button(classicButtons_, "按钮查看各名字属性", "查看各名字五行属性");
  l->addWidget(again);
  l->addWidget(attrs);
  l->addStretch(1);
  connect(again, &QPushButton::clicked, this, [this] { startRandomRun(PageClassic); });
  connect(attrs, &QPushButton::clicked, this, [this] { openWindow(AuxWindow::NameAttributes); });
  return page;
}

QWidget* MainWindow::buildCelebrityPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("明星模式页"));
  celebrityList_ = makeNameList(page, s("超级列表框明星模式"));
  celebrityButtons_ = new QWidget(page);
  auto* l = new QHBoxLayout(celebrityButtons_);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(label(celebrityButtons_, "标签明星模式已生成", "名字已生成："));
  celebrityDone_ = label(celebrityButtons_, "标签明星模式名字数", "0");
  l->addWidget(celebrityDone_);
  l->addSpacing(10);
  l->addWidget(label(celebrityButtons_, "标签明星模式还差", "距名字完成还差："));
  celebrityLeft_ = label(celebrityButtons_, "标签明星模式名字数1", "0");
  l->addWidget(celebrityLeft_);
  l->addSpacing(10);
  auto* again = button(celebrityButtons_, "按钮11", "再次生成");
  auto* sort = button(celebrityButtons_, "按钮明星模式排序", "按评分排序");
  auto* copy = button(celebrityButtons_, "按钮明星模式复制名字", "复制名字");
  auto* txt = button(celebrityButtons_, "按钮13", "导出名字(文本)");
  auto* csv = button(celebrityButtons_, "按钮9", "导出名字(电子表格)");
  for (QPushButton* b : {again, sort, copy, txt, csv}) l->addWidget(b);
  l->addStretch(1);
  connect(again, &QPushButton::clicked, this, [this] {
    celebrityList_->clear();
    startRandomRun(PageCelebrity);
  });
  connect(sort, &QPushButton::clicked, this, [this] { sortByScore(celebrityList_, s("明星")); });
  connect(celebrityList_->header(), &QHeaderView::sectionClicked, this,
          [this] { sortByScore(celebrityList_, s("明星")); });
  connect(copy, &QPushButton::clicked, this, &MainWindow::copyCelebrityList);
  connect(txt, &QPushButton::clicked, this, [this] { exportList(celebrityList_, false); });
  connect(csv, &QPushButton::clicked, this, [this] { exportList(celebrityList_, true); });
  return page;
}

QWidget* MainWindow::buildBirthChartPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("生辰八字页"));
  chartText_ = new QTextEdit(page);
  chartText_->setObjectName(QStringLiteral("生辰八字2"));
  chartText_->setReadOnly(true);
  chartPageButtons_ = new QWidget(page);
  auto* l = new QHBoxLayout(chartPageButtons_);
  l->setContentsMargins(0, 0, 0, 0);
  auto* query = button(chartPageButtons_, "按钮3", "测试八字");
  l->addWidget(label(chartPageButtons_, "标签测试八字", "在线测试八字（先在“2生辰八字”页填写姓名）："));
  l->addWidget(query);
  l->addStretch(1);
  connect(query, &QPushButton::clicked, this, [this] { onChartQuery(true); });
  return page;
}

QWidget* MainWindow::buildScoringPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("名字评分2页"));
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(30, 30, 30, 30);
  auto* title = label(page, "标签名字评分标题", "名字评分");
  QFont tf = title->font();
  tf.setPointSize(tf.pointSize() + 4);
  tf.setBold(true);
  title->setFont(tf);
  outer->addWidget(title);
  auto* row = new QHBoxLayout;
  scoringSurname_ = new QLineEdit(page);
  scoringSurname_->setObjectName(QStringLiteral("编辑框名字评分姓"));
  scoringSurname_->setReadOnly(true);
  scoringSurname_->setMaximumWidth(90);
  scoringSurname_->installEventFilter(this);
  scoringGiven_ = new QLineEdit(page);
  scoringGiven_->setObjectName(QStringLiteral("编辑框名字评分名"));
  scoringGiven_->setMaximumWidth(120);
  auto* start = button(page, "按钮名字评分", "开始评分");
  row->addWidget(label(page, "标签评分姓", "姓："));
  row->addWidget(scoringSurname_);
  row->addWidget(label(page, "标签评分名", "名："));
  row->addWidget(scoringGiven_);
  row->addWidget(start);
  row->addStretch(1);
  outer->addLayout(row);
  auto* hint = label(page, "标签6", "（姓氏取自宝宝信息设置，点击此处修改姓氏）");
  hint->setStyleSheet(QStringLiteral("color:palette(link-visited);"));
  hint->setCursor(Qt::PointingHandCursor);
  hint->installEventFilter(this);
  outer->addWidget(hint);
  outer->addStretch(1);
  connect(start, &QPushButton::clicked, this, &MainWindow::onStartScoring);
  return page;
}

void MainWindow::buildListMenu() {
  listMenu_ = new QMenu(s("右键菜单"), this);
  listMenu_->setObjectName(QStringLiteral("右键菜单"));
  const std::pair<const char*, ListAction> items[] = {{"名字评分", ListAction::Score},
                                                      {"复制此名", ListAction::Copy},
                                                      {"加入自选", ListAction::AddFavourite},
                                                      {"查看自选", ListAction::ViewFavourites},
                                                      {"so搜同名", ListAction::Search}};
  for (const auto& [caption, action] : items) {
    QAction* a = listMenu_->addAction(s(caption));
    a->setObjectName(QStringLiteral("右键菜单_") + s(caption));
    const ListAction act = action;
    connect(a, &QAction::triggered, this, [this, act] { runListAction(act, ActionSource::MainMenu); });
  }
  for (QTreeWidget* list : {highList_, combinationList_, classicList_, celebrityList_}) {
    connect(list, &QTreeWidget::customContextMenuRequested, this,
            [this, list](const QPoint& pos) { showListMenu(list, pos); });
    connect(list, &QTreeWidget::itemDoubleClicked, this,
            [this] { runListAction(ListAction::Score, ActionSource::MainMenu); });
  }
}

// ---------------------------------------------------------------- layout

void MainWindow::relayout() {
  if (!tabs_) return;
  const int W = width();
  const int H = height();
  QWidget* central = centralWidget();
  const int ch = central->height();
  tabs_->setGeometry(4, 28, W - 25, H - 130);
  tabs_->resize(W - 8, H - 130);
  const int tw = tabs_->width();
  const int th = tabs_->height();
  skinButton_->setGeometry(W - 94, 2, 88, 24);
  exportBar_->setGeometry(8, 28 + th - 10, tw - 16, 14);
  const int tip = tabs_->currentIndex() == PageModes ? std::min(H - 50, ch - 22) : 4;
  tipLabel_->setGeometry(tabs_->currentIndex() == PageModes ? 8 : W - 520, tip, 420, 20);

  // Page 0: the introduction fills the page above the mode row.
  introText_->setGeometry(0, 0, tw - 1 - 4, th - 110);
  modeButtons_->setGeometry(4, th - 104, tw - 14, 66);

  // The result lists and the buttons under them.
  for (QTreeWidget* list : {highList_, classicList_, celebrityList_})
    list->setGeometry(4, 4, tw - 10 - 4, th - 100);
  for (QWidget* row : {highButtons_, classicButtons_, celebrityButtons_})
    row->setGeometry(4, th - 56, tw - 14, 28);
  combinationList_->setGeometry(4, 4, W - 220, th - 50 - 10);
  combinationColumn_->setGeometry(W - 210, 4, 190, th - 50);

  // Birth chart and its query.
  chartText_->setGeometry(4, 4, W - 40, H - 170 - 34);
  chartPageButtons_->setGeometry(4, H - 170 - 26, W - 40, 28);
  chartInputs_->setGeometry(4, 4, tw - 14, 30);
  chartView_->setGeometry(4, 40, tw - 10 - 4, th - 100);

  if (waiting_) {
    const QSize ws(420, 200);
    waiting_->setGeometry((central->width() - ws.width()) / 2, (ch - ws.height()) / 2, ws.width(),
                          ws.height());
  }
  panel_->adjustSize();
  panel_->move(W - panel_->width() - 20, ch - panel_->height() - 4);
}

void MainWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  relayout();
  // Resizing brings the user back to the mode page.
  showPage(PageModes);
}

void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (firstShow_) {
    firstShow_ = false;
    // The first-activated sequence runs once the window is on screen.
    QMetaObject::invokeMethod(this, &MainWindow::runFirstActivated, Qt::QueuedConnection);
  }
}

void MainWindow::closeEvent(QCloseEvent* e) {
  // Closing ends any running worker before the window goes.
  run_->stopAndWait();
  combinationRun_->stopAndWait();
  for (auto& [kind, w] : windows_)
    if (w) w->close();
  if (reportWindow_) reportWindow_->close();
  if (favouritesWindow_) favouritesWindow_->close();
  if (dictionaryWindow_) dictionaryWindow_->close();
  e->accept();
}

void MainWindow::showPage(int index) { tabs_->setCurrentIndex(index); }

void MainWindow::onPageChanged(int index) {
  const int W = width();
  const int H = height();
  if (index == PageModes)
    tipLabel_->setGeometry(8, std::min(H - 50, centralWidget()->height() - 22), 420, 20);
  else
    tipLabel_->setGeometry(W - 520, 4, 420, 20);
  panel_->hide();
  if (index == PageBirthChart) fillBirthChart();
}

void MainWindow::setStatusText(const QString& text) { status1_->setText(text); }
QString MainWindow::statusText() const { return status1_->text(); }
QString MainWindow::tipText() const { return status2_->text(); }

bool MainWindow::eventFilter(QObject* obj, QEvent* e) {
  if (obj == headingLabel_ && e->type() == QEvent::MouseButtonPress) {
    onHeadingClicked();
    return true;
  }
  if ((obj == scoringSurname_ || obj->objectName() == s("标签6")) &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
    if (e->type() == QEvent::MouseButtonDblClick && obj == scoringSurname_)
      messages().information(this, s("请先在宝宝信息设置里，设置好宝宝姓氏与生日，再评分！"));
    showPage(PageProfile);
    surnameEdit_->setFocus();
    return true;
  }
  return QMainWindow::eventFilter(obj, e);
}

// ---------------------------------------------------------------- toolbar

void MainWindow::onToolbar(int index) {
  switch (index) {
    case 0: showPage(PageModes); break;
    case 2:
      if (tabs_->currentIndex() == PageBirthChart)
        fillBirthChart();
      else
        showPage(PageBirthChart);
      break;
    case 4: showPage(PageScoring); break;
    case 6: openFavourites(); break;
    case 8: openDictionary(); break;
    case 10: showPage(PageTools); break;
    case 12: showPage(PageZiWei); break;
    case 14: openWindow(AuxWindow::LunarClock); break;
    default: break;
  }
}

// ---------------------------------------------------------------- state

QString MainWindow::surnameText() const {
  QString t = surnameEdit_->text();
  t.remove(QLatin1Char(' '));
  t.remove(QChar(0x3000));
  return t;
}

void MainWindow::setSurnameText(const QString& s) { surnameEdit_->setText(s); }

QString MainWindow::currentModeText() const {
  for (const QRadioButton* b : {modeClassic_, modeHigh_, modeCelebrity_, modePoetry_, modeCombination_})
    if (b->isChecked())
      if (const auto mode = names::ModeWordOf(b->objectName().toStdString())) return QString::fromStdString(mode->word);
  if (modeEnglish_->isChecked()) return s("英文");
  if (modeNickname_->isChecked()) return s("小名");
  return {};
}

bool MainWindow::generationRunning() const { return run_->running(); }

// ---------------------------------------------------------------- auxiliary windows

void MainWindow::setWindowFactory(AuxWindow kind, WindowFactory factory) {
  factories_[kind] = std::move(factory);
}

QWidget* MainWindow::openWindow(AuxWindow kind) {
  QWidget* w = auxWindow(kind);
  if (!w) {
    auto it = factories_.find(kind);
    if (it == factories_.end() || !it->second) return nullptr;
    w = it->second(*this);
    if (!w) return nullptr;
    windows_[kind] = w;
  }
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

QWidget* MainWindow::auxWindow(AuxWindow kind) const {
  auto it = windows_.find(kind);
  return it == windows_.end() ? nullptr : it->second.data();
}

void MainWindow::registerNameList(AuxWindow kind, QTreeWidget* list) { auxLists_[kind] = list; }

QTreeWidget* MainWindow::resolveList(ListAction action, ActionSource source) const {
  // The resolution table lives in navrelo::names; here only the widgets are mapped to it.
  namespace nm = navrelo::names;
  nm::ListAction coreAction = nm::ListAction::Score;
  switch (action) {
    case ListAction::Score: coreAction = nm::ListAction::Score; break;
    case ListAction::Copy: coreAction = nm::ListAction::Copy; break;
    case ListAction::AddFavourite: coreAction = nm::ListAction::AddToFavourites; break;
    case ListAction::Search: coreAction = nm::ListAction::Search; break;
    case ListAction::ViewFavourites: return nullptr;
  }
  nm::MenuOwner owner = nm::MenuOwner::MainMenu;
  switch (source) {
    case ActionSource::MainMenu: owner = nm::MenuOwner::MainMenu; break;
    case ActionSource::MainPanel: owner = nm::MenuOwner::MainPanel; break;
    case ActionSource::NameAttributes: owner = nm::MenuOwner::NameAttributes; break;
    case ActionSource::SuperFilter: owner = nm::MenuOwner::SuperFilter; break;
    case ActionSource::NumerologyFilter: owner = nm::MenuOwner::NumerologyFilter; break;
    case ActionSource::Poetry: owner = nm::MenuOwner::Poetry; break;
  }
  // An auxiliary window counts as open when it is visible and has registered its list.
  auto auxList = [this](AuxWindow k) -> QTreeWidget* {
    QWidget* w = auxWindow(k);
    auto it = auxLists_.find(k);
    if (!w || !w->isVisible() || it == auxLists_.end() || !it->second) return nullptr;
    return it->second.data();
  };
  nm::OpenWindows open;
  open.numerologyFilter = auxList(AuxWindow::NumerologyFilter) != nullptr;
  open.superFilter = auxList(AuxWindow::SuperFilter) != nullptr;
  open.nameAttributes = auxList(AuxWindow::NameAttributes) != nullptr;
  open.poetry = auxList(AuxWindow::Poetry) != nullptr;
  open.mainPage = tabs_->currentIndex();
  switch (nm::ActiveNameList(owner, coreAction, open)) {
    case nm::NameListId::NumerologyFilter: return auxList(AuxWindow::NumerologyFilter);
    case nm::NameListId::SuperFilter: return auxList(AuxWindow::SuperFilter);
    case nm::NameListId::NameAttributes: return auxList(AuxWindow::NameAttributes);
    case nm::NameListId::Poetry: return auxList(AuxWindow::Poetry);
    case nm::NameListId::Page5: return highList_;
    case nm::NameListId::Page6: return combinationList_;
    case nm::NameListId::Page7: return classicList_;
    case nm::NameListId::Page9: return celebrityList_;
    case nm::NameListId::None: break;
  }
  return nullptr;
}

void MainWindow::runListAction(ListAction action, ActionSource source) {
  if (source == ActionSource::MainMenu || source == ActionSource::MainPanel) panel_->hide();
  if (action == ListAction::ViewFavourites) {
    openFavourites();
    return;
  }
  QTreeWidget* list = resolveList(action, source);
  const QString name = selectedName(list);
  if (name.isEmpty()) return;
  switch (action) {
    case ListAction::Score: showScoreReport(name); break;
    case ListAction::Copy: copyName(name); break;
    case ListAction::AddFavourite: addToFavourites(name, true); break;
    case ListAction::Search: searchName(name, source == ActionSource::MainMenu); break;
    case ListAction::ViewFavourites: break;
  }
}

void MainWindow::showListMenu(QTreeWidget* list, const QPoint& pos) {
  menuList_ = list;
  if (QTreeWidgetItem* it = list->itemAt(pos)) list->setCurrentItem(it);
  listMenu_->popup(list->viewport()->mapToGlobal(pos));
}

void MainWindow::copyName(const QString& name) {
  QApplication::clipboard()->setText(name);
  messages().information(this, s("复制成功"));
}

void MainWindow::clearResultLists() {
  highList_->clear();
  classicList_->clear();
  combinationList_->clear();
  celebrityList_->clear();
  auto it = auxLists_.find(AuxWindow::Poetry);
  if (auxWindow(AuxWindow::Poetry) && it != auxLists_.end() && it->second) it->second->clear();
}

ScoreReportWindow* MainWindow::scoreReportWindow() const { return reportWindow_.data(); }
FavouritesWindow* MainWindow::favouritesWindow() const { return favouritesWindow_.data(); }

FavouritesWindow* MainWindow::openFavourites() {
  if (!favouritesWindow_) favouritesWindow_ = new FavouritesWindow(*this);
  favouritesWindow_->refill();
  favouritesWindow_->show();
  favouritesWindow_->raise();
  return favouritesWindow_;
}

DictionaryWindow* MainWindow::openDictionary() {
  if (!dictionaryWindow_) dictionaryWindow_ = new DictionaryWindow(*this);
  dictionaryWindow_->showSearchPanel();
  dictionaryWindow_->show();
  dictionaryWindow_->raise();
  return dictionaryWindow_;
}

}  // namespace navrelo::ui
