/*
 * Builds the main window's central frame. It holds a menu bar and a tool bar with the FileActions
 * commands, a panel with the Run, Stop and Cancel buttons and a wait label, and a status bar with
 * the stage text and a clock. The constructor only creates and names the widgets. FrameEnter later
 * sets every caption, hint and icon in the language given by SetLang and hands that language on to
 * the actions. A one-second timer keeps the clock current, showing elapsed time while
 * SetClockRunning is on and the time of day otherwise.
 */
#include "gui/shell/main_frame.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "gui/dialogs/text_conversion.h"
#include "gui/shell/file_actions.h"
#include "gui/shell/frame_icons.h"

namespace vexilor::gui {

namespace {

constexpr TextPair kFile{"File", "Файл"};
constexpr TextPair kRun{"Run", "Пуск"};
constexpr TextPair kCancel{"Cancel", "Выход"};
constexpr TextPair kOpen{"Open", "Открыть"};
constexpr TextPair kSaveAs{"Save as", "Сохранить как"};
constexpr TextPair kSave{"Save", "Сохранить"};
constexpr TextPair kPrint{"Print", "Печать"};
constexpr TextPair kFont{"Font", "Шрифт"};
constexpr TextPair kExit{"Exit", "Выход"};
constexpr TextPair kAbout{"About", "О программе"};
constexpr TextPair kHomepage{"HomePage", "Домашняя страница"};
constexpr TextPair kToOpenAFile{"To open a file", "Открыть файл"};
constexpr TextPair kToSaveInThe{"To save in the file", "Сохранить в файле"};
constexpr TextPair kToSaveAs{"To save As", "Сохранить как"};
constexpr TextPair kAboutProgram{"About program", "О программе"};
constexpr TextPair kToVisitTheHomepage{"To visit the HomePage", "Посетить Домашнюю страницу"};
constexpr TextPair kClickOnThisButton{"Click on this button to begin operations",
                                      "Для начала работы щелкните по этой кнопке"};
constexpr TextPair kStop{"Stop", "Стоп"};
constexpr TextPair kStopTheCalculation{"Stop the calculation", "Остановить расчет"};

// Fixed width of the stage text and minimum width of the clock in the status bar, in pixels.
constexpr int kStagePanelWidth = 550;
constexpr int kClockPanelWidth = 50;

// Colour of the wait text in lbFrame.
QColor Maroon() {
  return QColor(0x80, 0x00, 0x00);
}

}  // namespace

std::string ClockText(qint64 seconds) {
  // Only the part within one day is shown, as hours, minutes and seconds of at least two digits
  // each. For 3725 seconds this gives 1, 62 % 60 = 2 and 5, so "01.02.05", while 90000 seconds
  // wraps to "01.00.00".
  const auto ofDay = static_cast<int>(seconds % 86400);
  return Format("%.2d.%.2d.%.2d", ofDay / 3600, ofDay / 60 % 60, ofDay % 60);
}

MainFrame::MainFrame(FileActions& actions, QWidget* parent)
    : QWidget(parent), actions_(actions), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("frMainForm2"));
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  // BuildMenu must run before BuildPanel, because BuildPanel connects the Stop button to the
  // StopAction created in BuildMenu.
  BuildMenu();
  BuildToolBar();
  BuildPanel();

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StagePanel = new QLabel(StatusBar1);
  StagePanel->setObjectName(QStringLiteral("StagePanel"));
  StagePanel->setFixedWidth(kStagePanelWidth);
  StagePanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ClockPanel = new QLabel(StatusBar1);
  ClockPanel->setObjectName(QStringLiteral("ClockPanel"));
  ClockPanel->setMinimumWidth(kClockPanelWidth);
  ClockPanel->setAlignment(Qt::AlignCenter);
  StatusBar1->addWidget(StagePanel);
  StatusBar1->addWidget(ClockPanel);

  layout_->addWidget(StatusBar1);
  layout_->addWidget(Panel1);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &MainFrame::Timer1Timer);
  Timer1->start();
  // Fills the clock at once instead of leaving it blank for the first second.
  Timer1Timer();
}

void MainFrame::BuildMenu() {
  // Created without a parent; the main window installs it with setMenuBar.
  frMainMenu1 = new QMenuBar;
  frMainMenu1->setObjectName(QStringLiteral("frMainMenu1"));
  // The menu stays untitled until FrameEnter sets its caption.
  File1 = frMainMenu1->addMenu(QString());
  File1->setObjectName(QStringLiteral("File1"));
  File1->addAction(actions_.OpenAction);
  File1->addAction(actions_.SavAction);
  File1->addAction(actions_.SavAsAction);
  File1->addSeparator();
  File1->addAction(actions_.CancAction);
  File1->addSeparator();
  File1->addAction(actions_.FontAction);
  File1->addAction(actions_.PrintAction);
  // Font and Print appear both in the File menu and as entries of their own on the bar.
  AddCaptionEntry(actions_.FontAction);
  AddCaptionEntry(actions_.PrintAction);
  AboutEntry = AddCaptionEntry(actions_.AboutAction);
  AddCaptionEntry(actions_.HomePageAction);

  // Offered only while a calculation runs.
  StopAction = new QAction(this);
  StopAction->setObjectName(QStringLiteral("StopAction"));
  StopAction->setVisible(false);
  frMainMenu1->addAction(StopAction);
}

QAction* MainFrame::AddCaptionEntry(QAction* command) {
  // A menu bar shows only the picture of an action that has one; its own
  // entry shows the caption and runs the command.
  auto* entry = frMainMenu1->addAction(command->text());
  entry->setObjectName(command->objectName() + QStringLiteral("Entry"));
  // Choosing the entry triggers the command. The changed signal copies the command's later
  // caption, hint and enabled state onto the entry, such as those set in FrameEnter.
  connect(entry, &QAction::triggered, command, &QAction::trigger);
  connect(command, &QAction::changed, entry, [entry, command] {
    entry->setText(command->text());
    entry->setToolTip(command->toolTip());
    entry->setEnabled(command->isEnabled());
  });
  return entry;
}

void MainFrame::BuildToolBar() {
  ToolBar1 = new QToolBar;
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  const struct {
    QAction* action;
    const char* buttonName;
  } buttons[] = {
      {actions_.OpenAction, "ToolBtnOpen"},         {actions_.SavAction, "ToolBtnSave"},
      {actions_.SavAsAction, "ToolBtnSaveAs"},      {actions_.FontAction, "ToolBtnFont"},
      {actions_.PrintAction, "ToolBtnPrint"},       {actions_.AboutAction, "ToolBtnAbout"},
      {actions_.HomePageAction, "ToolBtnHomePage"},
  };
  for (const auto& button : buttons) {
    ToolBar1->addAction(button.action);
    // Names the button the tool bar made for each action.
    ToolBar1->widgetForAction(button.action)->setObjectName(QString::fromLatin1(button.buttonName));
  }
}

void MainFrame::BuildPanel() {
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::StyledPanel);
  Panel1 = panel;

  BitBtnRun = new QPushButton(panel);
  BitBtnRun->setObjectName(QStringLiteral("BitBtnRun"));
  BitBtnStop = new QPushButton(panel);
  BitBtnStop->setObjectName(QStringLiteral("BitBtnStop"));
  BitBtnStop->setIcon(MakeFrameIcon(FrameIcon::Stop));
  BitBtnStop->setVisible(false);
  // The Stop button and the Stop menu entry run the same action, and the Cancel button runs the
  // Exit action, so each pair takes one path.
  connect(BitBtnStop, &QPushButton::clicked, StopAction, &QAction::trigger);
  BitBtCancel = new QPushButton(panel);
  BitBtCancel->setObjectName(QStringLiteral("BitBtCancel"));
  connect(BitBtCancel, &QPushButton::clicked, actions_.CancAction, &QAction::trigger);

  lbFrame = new QLabel(panel);
  lbFrame->setObjectName(QStringLiteral("lbFrame"));
  lbFrame->setAlignment(Qt::AlignCenter);
  lbFrame->setWordWrap(true);
  // The wait text is wrapped and centred in a label 400 to 481 pixels wide, drawn in a 13-pixel
  // font in maroon.
  lbFrame->setMinimumWidth(400);
  lbFrame->setMaximumWidth(481);
  lbFrame->setMinimumHeight(30);
  QFont waitFont = lbFrame->font();
  waitFont.setPixelSize(13);
  lbFrame->setFont(waitFont);
  QPalette palette = lbFrame->palette();
  palette.setColor(QPalette::WindowText, Maroon());
  lbFrame->setPalette(palette);

  auto* layout = new QHBoxLayout(panel);
  layout->addWidget(BitBtnRun);
  layout->addWidget(BitBtnStop);
  layout->addStretch();
  layout->addWidget(lbFrame);
  layout->addStretch();
  layout->addWidget(BitBtCancel);
}

void MainFrame::SetContent(QWidget* content) {
  // Index 0 puts the content above the status bar and the panel, and stretch 1 gives it all the
  // spare height.
  layout_->insertWidget(0, content, 1);
}

void MainFrame::FrameEnter() {
  // Picks each caption by the frame's lang_, which SetLang must have set beforehand.
  auto text = [this](const TextPair& caption) { return ToQt(caption(lang_)); };
  File1->setTitle(text(kFile));
  BitBtnRun->setText(text(kRun));
  // Set after the caption, which would replace it by its mnemonic.
  BitBtnRun->setShortcut(Qt::Key_F9);
  BitBtCancel->setText(text(kCancel));
  actions_.OpenAction->setText(text(kOpen));
  actions_.SavAsAction->setText(text(kSaveAs));
  actions_.SavAction->setText(text(kSave));
  actions_.PrintAction->setText(text(kPrint));
  actions_.FontAction->setText(text(kFont));
  actions_.CancAction->setText(text(kExit));
  actions_.AboutAction->setText(text(kAbout));
  actions_.HomePageAction->setText(text(kHomepage));
  // The tool buttons show the hints; the actions carry them for the menu.
  const struct {
    QAction* action;
    QString hint;
  } hints[] = {
      {actions_.OpenAction, text(kToOpenAFile)},
      {actions_.SavAction, text(kToSaveInThe)},
      {actions_.SavAsAction, text(kToSaveAs)},
      {actions_.FontAction, text(kFont)},
      {actions_.PrintAction, text(kPrint)},
      {actions_.AboutAction, text(kAboutProgram)},
      {actions_.HomePageAction, text(kToVisitTheHomepage)},
  };
  for (const auto& hint : hints) {
    hint.action->setToolTip(hint.hint);
    ToolBar1->widgetForAction(hint.action)->setToolTip(hint.hint);
  }
  // The Exit command's hint is its caption.
  actions_.CancAction->setToolTip(actions_.CancAction->text());
  BitBtnRun->setToolTip(text(kClickOnThisButton));
  StopAction->setText(text(kStop));
  StopAction->setToolTip(text(kStopTheCalculation));
  // The Stop button copies the caption and hint of StopAction, so both read the same.
  BitBtnStop->setText(StopAction->text());
  BitBtnStop->setToolTip(StopAction->toolTip());

  // The icons are set here rather than in the constructor, each time FrameEnter runs.
  actions_.FontAction->setIcon(MakeFrameIcon(FrameIcon::Font));
  actions_.OpenAction->setIcon(MakeFrameIcon(FrameIcon::Open));
  actions_.AboutAction->setIcon(MakeFrameIcon(FrameIcon::About));
  actions_.SavAction->setIcon(MakeFrameIcon(FrameIcon::Save));
  actions_.SavAsAction->setIcon(MakeFrameIcon(FrameIcon::SaveAs));
  actions_.PrintAction->setIcon(MakeFrameIcon(FrameIcon::Print));
  actions_.HomePageAction->setIcon(MakeFrameIcon(FrameIcon::HomePage));

  SetRunLamp(RunLamp::Off);
  // Hands the language on, so the file commands' own texts follow the frame's.
  actions_.SetLang(lang_);
}

void MainFrame::SetStageText(const QString& text) {
  StagePanel->setText(text);
}

void MainFrame::SetClockRunning(bool running) {
  // An invalid date stops the elapsed count and returns the clock to the time of day. The refresh
  // shows the change without waiting for the timer.
  startMark_ = running ? QDateTime::currentDateTime() : QDateTime();
  Timer1Timer();
}

void MainFrame::SetRunLamp(RunLamp lamp) {
  if (lamp == RunLamp::Done) {
    // Done uses a built-in icon, unlike On and Off, which are read from files.
    BitBtnRun->setIcon(MakeFrameIcon(FrameIcon::RunDone));
    return;
  }
  // The pictures are read from the working folder; a missing one leaves
  // the button as it is.
  const QIcon picture = LoadLampPicture(lamp == RunLamp::On ? QStringLiteral("LED2ON.BMP")
                                                            : QStringLiteral("LED2OFF.BMP"));
  if (!picture.isNull()) BitBtnRun->setIcon(picture);
}

void MainFrame::Timer1Timer() {
  // With a start mark the clock counts seconds since that mark, so 125 s gives "00.02.05". Without
  // one it counts seconds since midnight, which shows the time of day.
  const qint64 seconds = startMark_.isValid() ? startMark_.secsTo(QDateTime::currentDateTime())
                                              : QTime(0, 0).secsTo(QTime::currentTime());
  ClockPanel->setText(ToQt(ClockText(seconds)));
}

}  // namespace vexilor::gui
