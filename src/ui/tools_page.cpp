// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools_page.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "divination/gender.h"
#include "divination/zodiac.h"
#include "domain/ganzhi.h"
#include "tools/almanac.h"
#include "tools/festivals.h"
#include "ui/html_view.h"
#include "ui/scrolling.h"

namespace navrelo::ui {

namespace {

QString s(const char* utf8) { return QString::fromUtf8(utf8); }
QString s(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())); }
QString s(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string u(const QString& q) { return q.toStdString(); }

// Texts shown in an edit box: CR LF line ends become the box's own.
QString boxText(std::string_view crlf) { return s(crlf).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

constexpr const char* kMenuItems[12] = {"黄道吉日", "节日大全", "生男生女", "血型配对",  "2016年生肖运程", "生肖纪年对照表",
                                        "指纹预测", "星座配对", "汉字字典", "号码分析", "生肖配对",      "姓氏起源"};

constexpr const char* kGenderIntro =
    "想预测一下，你们会生个男宝宝或是女宝宝吗？\r\n\r\n测算数据来自《清宫珍藏的生男生女预测表》，仅供参考，请勿太信！ "
    "怀孕月份以\r\n\r\n农历为准。遇闰月，上半月以上个月份计算，下半月以下个月份计算。";
constexpr const char* kGenderHint =
    "年龄为母亲虚岁，月份指怀孕月份，农历为准。遇闰月，上半月以上个月份计算，下半月以下个月份计算。";

QStringList numberItems(int from, int to, int width = 0) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << QString::number(i).rightJustified(width, QLatin1Char('0'));
  return out;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, const QString& current,
                 bool editable = false) {
  auto* c = new QComboBox(parent);
  if (name && *name) c->setObjectName(s(name));
  c->setEditable(editable);
  c->addItems(items);
  c->setCurrentText(current);
  c->setMaxVisibleItems(16);
  return c;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  if (name && *name) l->setObjectName(s(name));
  // A caption is never squeezed below its text.
  if (!text.contains(QLatin1Char('\n'))) l->setMinimumWidth(l->sizeHint().width());
  return l;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(s(name));
  if (width) e->setFixedWidth(width);
  return e;
}

// The line under a lookup's answer: "running", or where the answer came from.
QLabel* statusLine(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("color:#6B6B6B;"));
  return l;
}

QPlainTextEdit* textBox(QWidget* parent, const char* name, bool readOnly) {
  auto* t = new QPlainTextEdit(parent);
  t->setObjectName(s(name));
  t->setReadOnly(readOnly);
  return t;
}

QTreeWidget* table(QWidget* parent, const char* name, const QStringList& headers) {
  auto* t = new QTreeWidget(parent);
  t->setObjectName(s(name));
  t->setRootIsDecorated(false);
  t->setAlternatingRowColors(true);
  t->setHeaderLabels(headers);
  t->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return t;
}

QStringList signNames() {
  QStringList out;
  for (const auto& sign : divination::ZodiacSigns()) out << s(sign.chinese);
  return out;
}

QStringList animalNames() {
  QStringList out;
  for (auto a : domain::kAnimalTexts) out << s(a);
  return out;
}

}  // namespace

ToolsPage::ToolsPage(AsyncCharacterLookup lookUp, QWidget* parent) : ToolsPage(CharacterLookup(), parent) {
  asyncLookUp_ = std::move(lookUp);
}

ToolsPage::ToolsPage(CharacterLookup lookUp, QWidget* parent) : QWidget(parent), lookUp_(std::move(lookUp)) {
  setObjectName(s("趣味工具页"));
  onlineRun_.setErrorSink([this](const std::string& e) { onlineLookupFailed(QString::fromStdString(e)); });

  menu_ = new QToolBox(this);
  menu_->setObjectName(s("卷帘式菜单1"));
  menuItems_ = new QListWidget;
  menuItems_->setObjectName(s("卷帘式菜单1_项目"));
  for (const char* item : kMenuItems) menuItems_->addItem(s(item));
  menu_->addItem(menuItems_, s("节日大全"));
  connect(menuItems_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    inner_->setCurrentIndex(row);
    dictionaryBox_->setVisible(row == ToolsDictionary);
    if (row == ToolsDictionary) dictionaryBox_->raise();
    if (row == ToolsSurnameOrigin) {
      showSurnameOrigin(true);
      emit surnameOriginRequested();
    }
  });

  fortuneButton_ = new QPushButton(s("星座运程"), this);
  fortuneButton_->setObjectName(s("按钮17"));
  connect(fortuneButton_, &QPushButton::clicked, this, &ToolsPage::fortuneRequested);

  inner_ = new QTabWidget(this);
  inner_->setObjectName(s("高级选择夹2"));
  // The menu, not the tab strip, chooses the page.
  inner_->tabBar()->hide();
  const std::pair<QWidget*, const char*> pages[] = {
      // The two widest pages scroll in a narrow window (a small or scaled screen).
      {scrollingFrame(buildAlmanacPage(), nullptr), "黄道吉日"}, {buildFestivalsPage(), "节日大全"},
      {scrollingFrame(buildGenderPage(), nullptr), "生男生女"},  {buildBloodPage(), "血型配对"},
      {buildAnimalYearPage(), "2016年生肖运程"}, {buildAnimalTablePage(), "生肖纪年对照表"},
      {buildFingerprintPage(), "指纹预测"},      {buildSignPairingPage(), "星座配对"},
      {new QWidget, "汉字字典"},                 {buildNumberPage(), "号码分析"},
      {buildAnimalPairingPage(), "生肖配对"},    {buildSurnameOriginPage(), "姓氏起源"}};
  for (const auto& [w, caption] : pages) inner_->addTab(w, s(caption));
  auto* extra = new HtmlView;
  extra->setObjectName(s("超文本浏览框4"));
  inner_->addTab(extra, s("网页"));
  connect(inner_, &QTabWidget::currentChanged, this, &ToolsPage::onInnerPageChanged);

  connect(this, &ToolsPage::onlineLookupRequested, this, [this](const QString& b) { startOnlineLookup(b); });

  dictionaryBox_ = buildDictionaryBox();
  dictionaryBox_->hide();

  const QDate today = QDate::currentDate();
  showAlmanac(today.year(), today.month());
  showFestivals(today.year());
  menuItems_->setCurrentRow(ToolsAlmanac);
}

ToolsPage::~ToolsPage() {
  joinLookup();
  onlineRun_.stopAll();
}

void ToolsPage::joinLookup() {
  // Waits for a lookup under way; its page is not shown any more.
  if (lookupRun_.busy()) {
    lookupRun_.stopAll();
    lookupRunning_ = false;
  }
}

void ToolsPage::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (firstShow_ && window()) {
    firstShow_ = false;
    // A lookup still running when the window closes ends before the window's data goes.
    window()->installEventFilter(this);
  }
}

bool ToolsPage::eventFilter(QObject* obj, QEvent* e) {
  if (obj == window() && e->type() == QEvent::Close) {
    joinLookup();
    onlineRun_.stopAll();
  }
  return QWidget::eventFilter(obj, e);
}

void ToolsPage::chooseItem(int item) { menuItems_->setCurrentRow(item); }
int ToolsPage::currentItem() const { return menuItems_->currentRow(); }

QPushButton* ToolsPage::onlineButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(s(caption), parent);
  b->setObjectName(s(name));
  b->setToolTip(s("联网查询；在线服务未设置或无法使用时，按传统方法在本机推算"));
  connect(b, &QPushButton::clicked, this, [this, b] { emit onlineLookupRequested(b->objectName()); });
  return b;
}

// ---------------------------------------------------------------- 黄道吉日 and 节日大全

QWidget* ToolsPage::buildAlmanacPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  almanacYear_ = combo(page, "组合框黄道吉日年",
                       numberItems(tools::kFirstAlmanacYear, tools::kLastAlmanacYear), QString());
  almanacMonth_ = combo(page, "组合框黄道吉日月", numberItems(1, 12, 2), QString());
  row->addWidget(almanacYear_);
  row->addWidget(label(page, "", s("年")));
  row->addWidget(almanacMonth_);
  row->addWidget(label(page, "", s("月")));
  almanacNote_ = label(page, "标签黄道吉日说明", QString());
  almanacNote_->setWordWrap(true);
  row->addWidget(almanacNote_, 1);
  v->addLayout(row);
  almanacList_ = table(page, "超级列表框黄道吉日", {s("公历"), s("农历"), s("日柱"), s("值神"), s("神煞"), s("吉凶")});
  v->addWidget(almanacList_, 1);
  QLabel* almanacHint = label(page, "",
                              s("值神与神煞按节气月推算（交节当日即入新月）。青龙、明堂、金匮、天德、玉堂、司命为黄道吉日，"
                                "以红字标出。"));
  almanacHint->setWordWrap(true);  // a narrow window wraps the note instead of cutting it
  v->addWidget(almanacHint);
  auto pick = [this] { showAlmanac(almanacYear_->currentText().toInt(), almanacMonth_->currentText().toInt()); };
  connect(almanacYear_, &QComboBox::activated, this, pick);
  connect(almanacMonth_, &QComboBox::activated, this, pick);
  return page;
}

void ToolsPage::showAlmanac(int year, int month) {
  almanacYear_->setCurrentText(QString::number(year));
  almanacMonth_->setCurrentText(QString::number(month).rightJustified(2, QLatin1Char('0')));
  almanacList_->clear();
  const tools::AlmanacMonth m = tools::MonthAlmanac(year, month);
  if (!m.ok()) {
    almanacNote_->setText(s(m.error));
    return;
  }
  int good = 0;
  QList<QTreeWidgetItem*> rows;
  for (const tools::AlmanacDay& d : m.days) {
    auto* item = new QTreeWidgetItem({s(tools::IsoDate(d.date)), s(d.lunar), s(d.pillar), s(d.zhishen), s(d.spirit),
                                      d.huangdao ? s("黄道吉日") : s("黑道")});
    if (d.huangdao) {
      ++good;
      for (int c = 0; c < item->columnCount(); ++c) item->setForeground(c, QColor(0xB2, 0x22, 0x22));
    }
    rows << item;
  }
  almanacList_->addTopLevelItems(rows);
  almanacNote_->setText(s("本月共%1天，其中黄道吉日%2天").arg(m.days.size()).arg(good));
}

QWidget* ToolsPage::buildFestivalsPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  festivalYear_ = combo(page, "组合框节日年", numberItems(tools::kFirstFestivalYear, tools::kLastFestivalYear), QString());
  row->addWidget(festivalYear_);
  row->addWidget(label(page, "", s("年")));
  festivalNote_ = label(page, "标签节日大全说明", QString());
  row->addWidget(festivalNote_, 1);
  v->addLayout(row);
  festivalList_ = table(page, "超级列表框节日大全", {s("公历日期"), s("节日"), s("类别")});
  v->addWidget(festivalList_, 1);
  connect(festivalYear_, &QComboBox::activated, this, [this] { showFestivals(festivalYear_->currentText().toInt()); });
  return page;
}

void ToolsPage::showFestivals(int year) {
  festivalYear_->setCurrentText(QString::number(year));
  festivalList_->clear();
  const tools::FestivalYear f = tools::FestivalsOfYear(year);
  if (!f.ok()) {
    festivalNote_->setText(s(f.error));
    return;
  }
  QList<QTreeWidgetItem*> rows;
  for (const tools::Festival& x : f.festivals) {
    const char* kind = x.kind == tools::Festival::Kind::Lunar       ? "农历节日"
                       : x.kind == tools::Festival::Kind::SolarTerm ? "节气节日"
                                                                    : "公历节日";
    rows << new QTreeWidgetItem({s(tools::IsoDate(x.date)), s(x.name), s(kind)});
  }
  festivalList_->addTopLevelItems(rows);
  festivalNote_->setText(s("%1年的节日，按日期排列").arg(year));
}

// ---------------------------------------------------------------- 生男生女

QWidget* ToolsPage::buildGenderPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* intro = label(page, "标签生男生女说明", boxText(kGenderIntro));
  intro->setWordWrap(true);
  v->addWidget(intro);

  auto* q1 = new QGroupBox(s("要预测宝宝性别"), page);
  q1->setObjectName(s("分组框生男生女1"));
  // Two rows, so that every caption shows whole at the designed window size.
  auto* q1v = new QVBoxLayout(q1);
  auto* r1 = new QHBoxLayout;
  auto* r1b = new QHBoxLayout;
  genderName_ = lineEdit(q1, "编辑框生男生女名字", 80);
  genderAge_ = combo(q1, "组合框生男生女岁数", {}, QString(), true);
  genderMonth_ = combo(q1, "组合框生男生女月", {}, QString(), true);
  r1->addWidget(label(q1, "", s("我的芳名叫：")));
  r1->addWidget(genderName_);
  r1->addWidget(label(q1, "", s("，今年芳龄(虚岁)是:")));
  r1->addWidget(genderAge_);
  r1->addStretch(1);
  r1b->addWidget(label(q1, "", s("，怀孕的月份(农历)是")));
  r1b->addWidget(genderMonth_);
  r1b->addWidget(label(q1, "", s("月")));
  r1b->addWidget(onlineButton(q1, "按钮开始推算男女", "开始推算"));
  r1b->addStretch(1);
  q1v->addLayout(r1);
  q1v->addLayout(r1b);
  q1v->addWidget(statusLine(q1, "标签生男生女状态"));
  v->addWidget(q1);

  auto* q2 = new QGroupBox(s("我要查询适合怀孕的月份"), page);
  q2->setObjectName(s("分组框生男生女2"));
  auto* q2v = new QVBoxLayout(q2);
  auto* r2 = new QHBoxLayout;
  auto* r2b = new QHBoxLayout;
  wishName_ = lineEdit(q2, "编辑框生男生女名字1", 80);
  wishAge_ = combo(q2, "组合框生男生女岁数1", {}, QString(), true);
  wishSex_ = combo(q2, "组合框生男生女男女", {s("小王子"), s("小公主")}, s("小王子"), true);
  auto* go = new QPushButton(s("开始推算"), q2);
  go->setObjectName(s("按钮开始想要男女推算"));
  r2->addWidget(label(q2, "", s("我的芳名叫：")));
  r2->addWidget(wishName_);
  r2->addWidget(label(q2, "", s("，今年芳龄(虚岁)是:")));
  r2->addWidget(wishAge_);
  r2->addStretch(1);
  r2b->addWidget(label(q2, "", s("，我计划生个：")));
  r2b->addWidget(wishSex_);
  r2b->addWidget(go);
  r2b->addStretch(1);
  q2v->addLayout(r2);
  q2v->addLayout(r2b);
  v->addWidget(q2);
  connect(go, &QPushButton::clicked, this, &ToolsPage::answerConceptionQuestion);

  auto* hint = label(page, "标签生男生女提示", s(kGenderHint));
  hint->setWordWrap(true);
  hint->setStyleSheet(s("color:#8B0000;"));
  v->addWidget(hint);
  genderResult_ = textBox(page, "编辑框生男生女查询结果", false);
  v->addWidget(genderResult_, 1);

  for (QComboBox* c : {genderAge_, genderMonth_, wishAge_, wishSex_}) c->setFixedWidth(c == wishSex_ ? 90 : 64);
  genderAge_->setCurrentText(s("22"));
  genderMonth_->setCurrentText(s("1"));
  wishAge_->setCurrentText(s("22"));
  return page;
}

void ToolsPage::fillGenderLists() {
  // Each showing refills the lists, so every value is there exactly once; typed texts stay.
  const auto refill = [](QComboBox* c, const QStringList& items) {
    const QString text = c->currentText();
    c->clear();
    c->addItems(items);
    c->setCurrentText(text);
  };
  refill(genderMonth_, numberItems(1, 12));
  refill(genderAge_, numberItems(divination::kFirstTableAge, divination::kLastTableAge));
  refill(wishAge_, numberItems(divination::kFirstTableAge, divination::kLastTableAge));
}

void ToolsPage::answerConceptionQuestion() {
  genderResult_->clear();
  const auto clean = [](const QString& t) { return u(QString(t).remove(QLatin1Char(' '))); };
  const std::string text = divination::ConceptionAnswerText(clean(wishName_->text()), clean(wishAge_->currentText()),
                                                            clean(wishSex_->currentText()));
  genderResult_->setPlainText(boxText(text));
}

// ---------------------------------------------------------------- animal texts

QWidget* ToolsPage::buildAnimalYearPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  QStringList keys;
  for (const std::string& k : divination::AnimalYearKeys()) keys << s(k);
  animalKey_ = combo(page, "组合框生肖人士运程", keys, s(divination::AnimalYearInitialKey()));
  animalKey_->setMinimumWidth(220);
  auto* row = new QHBoxLayout;
  row->addWidget(label(page, "", s("请选择生肖：")));
  row->addWidget(animalKey_);
  row->addStretch(1);
  v->addLayout(row);
  animalText_ = textBox(page, "编辑框龙年总体运势", true);
  v->addWidget(animalText_, 1);
  connect(animalKey_, &QComboBox::textActivated, this, &ToolsPage::onAnimalKeyPicked);
  onAnimalKeyPicked(animalKey_->currentText());
  return page;
}

void ToolsPage::onAnimalKeyPicked(const QString& key) {
  if (auto text = divination::AnimalYearText(u(key))) animalText_->setPlainText(boxText(*text));
}

QWidget* ToolsPage::buildAnimalTablePage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  animalTable_ = textBox(page, "编辑框12", true);
  // A monospaced CJK face gives each Chinese character two columns, so the years line up.
  QFont mono(s("Noto Sans Mono CJK SC"));
  mono.setStyleHint(QFont::Monospace);
  mono.setFixedPitch(true);
  mono.setPointSize(11);
  animalTable_->setFont(mono);
  animalTable_->setLineWrapMode(QPlainTextEdit::NoWrap);
  animalTable_->setPlainText(boxText(divination::AnimalYearTable()));
  v->addWidget(animalTable_, 1);
  return page;
}

// ---------------------------------------------------------------- online lookup pages

QWidget* ToolsPage::buildBloodPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  const QStringList types = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("O"), QStringLiteral("AB")};
  row->addWidget(label(page, "", s("男方血型：")));
  row->addWidget(combo(page, "组合框血型", types, types[0]));
  row->addWidget(label(page, "", s("女方血型：")));
  row->addWidget(combo(page, "组合框血型1", types, types[0]));
  row->addWidget(onlineButton(page, "按钮查看血型配对", "查看"));
  row->addStretch(1);
  v->addLayout(row);
  v->addWidget(textBox(page, "编辑框血型配对", true), 1);
  v->addWidget(statusLine(page, "标签血型配对状态"));
  return page;
}

QWidget* ToolsPage::buildFingerprintPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* explain = label(page, "", s("请输入由5个 x 或 o 字母组成的指纹代码，例如 xxoox。"));
  explain->setWordWrap(true);
  v->addWidget(explain);
  auto* row = new QHBoxLayout;
  row->addWidget(label(page, "", s("指纹代码：")));
  row->addWidget(lineEdit(page, "编辑框指纹代码", 100));
  row->addWidget(onlineButton(page, "按钮指纹代码测算", "立刻测算"));
  row->addStretch(1);
  v->addLayout(row);
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(label(page, "标签指纹代码为", s("您的指纹代码为：")));
  codeRow->addWidget(label(page, "标签指纹代码", QString()), 1);
  v->addLayout(codeRow);
  auto* result = label(page, "标签性格解析", QString());
  result->setWordWrap(true);
  result->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  v->addWidget(result, 1);
  v->addWidget(statusLine(page, "标签指纹预测状态"));
  return page;
}

QWidget* ToolsPage::buildSignPairingPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  row->addWidget(label(page, "", s("男方星座：")));
  row->addWidget(combo(page, "组合框星座", signNames(), signNames().first()));
  row->addWidget(label(page, "", s("女方星座：")));
  row->addWidget(combo(page, "组合框星座1", signNames(), signNames().first()));
  row->addWidget(onlineButton(page, "按钮查看星座配对", "开始配对"));
  row->addStretch(1);
  v->addLayout(row);
  v->addWidget(label(page, "标签星座配对结果", s("星座配对结果：")));
  v->addWidget(label(page, "标签星座配对结果1", QString()));
  v->addWidget(textBox(page, "编辑框星座配对结果", true), 1);
  v->addWidget(statusLine(page, "标签星座配对状态"));
  return page;
}

QWidget* ToolsPage::buildNumberPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  row->addWidget(label(page, "", s("号码：")));
  row->addWidget(lineEdit(page, "编辑框分析号码", 160));
  auto* qq = new QRadioButton(s("QQ号"), page);
  qq->setObjectName(s("单选框QQ号"));
  auto* phone = new QRadioButton(s("手机号"), page);
  phone->setObjectName(s("单选框手机号"));
  phone->setChecked(true);
  auto* other = new QRadioButton(s("其它号码"), page);
  other->setObjectName(s("单选框其它号码"));
  for (QRadioButton* r : {phone, qq, other}) row->addWidget(r);
  row->addWidget(onlineButton(page, "按钮号码吉凶开始分析", "开始分析"));
  row->addStretch(1);
  v->addLayout(row);
  v->addWidget(textBox(page, "编辑框分析号码结果", true));
  v->addWidget(textBox(page, "编辑框分析号码结果1", true));
  v->addWidget(textBox(page, "编辑框分析号码结果2", true));
  v->addWidget(statusLine(page, "标签号码分析状态"));
  return page;
}

QWidget* ToolsPage::buildAnimalPairingPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  row->addWidget(label(page, "", s("男方生肖：")));
  row->addWidget(combo(page, "组合框生肖", animalNames(), animalNames().first()));
  row->addWidget(label(page, "", s("女方生肖：")));
  row->addWidget(combo(page, "组合框生肖1", animalNames(), animalNames().first()));
  row->addWidget(onlineButton(page, "按钮查看生肖", "查看配对"));
  row->addStretch(1);
  v->addLayout(row);
  v->addWidget(textBox(page, "编辑框生肖查看", true), 1);
  v->addWidget(statusLine(page, "标签生肖配对状态"));
  return page;
}

QWidget* ToolsPage::buildSurnameOriginPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  originSurname_ = lineEdit(page, "编辑框姓氏起源", 80);
  auto* go = new QPushButton(s("查看"), page);
  go->setObjectName(s("按钮查姓氏起源"));
  row->addWidget(label(page, "", s("姓氏：")));
  row->addWidget(originSurname_);
  row->addWidget(go);
  row->addWidget(statusLine(page, "标签姓氏起源状态"), 1);
  v->addLayout(row);
  auto* view = new HtmlView(page);
  view->setObjectName(s("超文本浏览框6"));
  v->addWidget(view, 1);
  // The box looks up the stored origin of the surname typed there.
  connect(go, &QPushButton::clicked, this, [this] { showSurnameOrigin(false); });
  connect(originSurname_, &QLineEdit::returnPressed, this, [this] { showSurnameOrigin(false); });
  return page;
}

// ---------------------------------------------------------------- dictionary box

QGroupBox* ToolsPage::buildDictionaryBox() {
  auto* box = new QGroupBox(s("汉字字典"), this);
  box->setObjectName(s("分组框20"));
  box->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(box);
  auto* row = new QHBoxLayout;
  characterEdit_ = lineEdit(box, "编辑框2", 80);
  auto* go = new QPushButton(s("查字典"), box);
  go->setObjectName(s("按钮查字典"));
  dictionaryStatus_ = label(box, "标签查字典状态", QString());
  row->addWidget(label(box, "", s("请输入汉字：")));
  row->addWidget(characterEdit_);
  row->addWidget(go);
  row->addWidget(dictionaryStatus_, 1);
  v->addLayout(row);
  characterView_ = new HtmlView(box);
  characterView_->setObjectName(s("超文本浏览框2"));
  v->addWidget(characterView_, 1);
  connect(go, &QPushButton::clicked, this, [this] { lookUpCharacter(); });
  connect(characterEdit_, &QLineEdit::returnPressed, this, [this] { lookUpCharacter(); });
  return box;
}

bool ToolsPage::lookUpCharacter() {
  if (lookupRunning_) return false;
  const QString character = characterEdit_->text().remove(QLatin1Char(' '));
  if (character.isEmpty()) {
    dictionaryStatus_->setText(s("请先在“请输入汉字”框中输入要查的汉字"));
    return false;
  }
  if (asyncLookUp_) {
    lookupRunning_ = true;
    dictionaryStatus_->setText(s("正在查询“%1”…").arg(character));
    QPointer<ToolsPage> self(this);
    const bool started = asyncLookUp_(character, [self, character](const CharacterPage& page) {
      if (self) self->finishLookup(character, page);
    });
    if (!started) {
      lookupRunning_ = false;
      dictionaryStatus_->setText(s("正在查询另一个汉字，请稍后再试"));
    }
    return started;
  }
  lookupRunning_ = true;
  dictionaryStatus_->setText(s("正在查询“%1”…").arg(character));
  // The local table answers at once; an online dictionary may take seconds, so the lookup
  // runs on a worker and its page comes back on the GUI thread.
  auto page = std::make_shared<CharacterPage>();
  lookupRun_.start([lookUp = lookUp_, character, page](RunController<char>::Context&) {
    if (lookUp) *page = lookUp(character);
  },
                   [this, character, page](bool) { finishLookup(character, *page); });
  return true;
}

void ToolsPage::finishLookup(const QString& character, const CharacterPage& page) {
  lookupRunning_ = false;
  if (page.file.isEmpty()) {
    const QString why = page.error.isEmpty() ? s("字典页无法写入临时文件夹") : page.error;
    dictionaryStatus_->setText(s("查字典失败：“%1”：%2").arg(character, why));
    return;
  }
  characterView_->showFile(page.file);
  dictionaryStatus_->setText(QString());
  emit characterShown(page.file);
}

void ToolsPage::onInnerPageChanged(int index) {
  if (index == ToolsGender) fillGenderLists();
}

void ToolsPage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // 高级选择夹2 is W − 150 by H − 200 of the main window; the menu takes the left column.
  const QWidget* top = window();
  const int W = top ? top->width() : width() + 8;
  const int H = top ? top->height() : height() + 155;
  const int innerW = std::max(200, std::min(W - 150, width() - 140));
  const int innerH = std::max(150, std::min(H - 200, height() - 8));
  const int menuW = std::max(100, width() - innerW - 14);
  menu_->setGeometry(4, 4, menuW, std::max(100, innerH - 36));
  fortuneButton_->setGeometry(4, 4 + std::max(100, innerH - 36) + 6, menuW, 28);
  inner_->setGeometry(width() - innerW - 4, 4, innerW, innerH);
  dictionaryBox_->setGeometry(inner_->geometry());
}

}  // namespace navrelo::ui
