/*
 * Assembles the main window around MainFrame, FileActions and the results memo, and adds its own
 * result commands for the database browser, the pictorial form and the report. The work itself
 * comes from handlers set by outside code. The window keeps the flags running_, resultsAvailable_
 * and lockedAfterFailure_, and UpdateCommands turns them into enabled and visible states. Every
 * handler runs through Guarded, and any way of ending the program passes through FileActions::Exit
 * and TerminateRequested before closeEvent lets the window close.
 */
#include "gui/shell/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <exception>

#include "engine/shell/failures.h"
#include "engine/shell/lang.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/text_conversion.h"
#include "gui/shell/file_actions.h"
#include "gui/shell/frame_icons.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/memo_results_text.h"

namespace vexilor::gui {

namespace {

constexpr TextPair kCalculationUnavailable{
    "The rectification calculation is not available in this "
    "version of the program.",
    "Расчет ректификации недоступен в этой версии программы."};
constexpr TextPair kCalculationOfProcessesOf{
    "Calculation of processes of multicomponent systems rectification.",
    "Расчет процессов ректификации многокомпонентных систем"};
constexpr TextPair kResultsOfCalculations{"Results of calculations", "Результаты расчетов"};
constexpr TextPair kViewingOfADatabase{
    "Viewing of a database with results of the\n\rprevious calculations",
    "Просмотр базы данных с результатами\n\rпредыдущих расчетов"};
constexpr TextPair kDbBrows{"DB Brows", "Просмотр БД"};
constexpr TextPair kPictorialForm{"Pictorial form", "Графическая форма"};
constexpr TextPair kReport{"Report", "Отчет"};
constexpr TextPair kDatabaseBrows{"DataBase Brows", "Просмотр базы данных"};
constexpr TextPair kResultsInThePictorial{"Results in the pictorial form",
                                          "Результаты в графической форме"};
constexpr TextPair kReportCreationOnThe{"Report creation on the results of calculation",
                                        "Создание отчета о результатах расчета"};

constexpr int kWindowWidth = 748;
constexpr int kWindowHeight = 536;

// Makes a result command with its picture and shortcut; the caption comes later, in FormActivate.
QAction* ResultAction(QObject* parent, const char* name, FrameIcon icon, QKeySequence key) {
  auto* action = new QAction(MakeFrameIcon(icon), QString(), parent);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(key);
  return action;
}

}  // namespace

MainWindow::MainWindow()
    : ActionDBGo(ResultAction(this, "ActionDBGo", FrameIcon::DbBrowse, Qt::CTRL | Qt::Key_B)),
      ActionGraphGo(ResultAction(this, "ActionGraphGo", FrameIcon::Graph, Qt::CTRL | Qt::Key_G)),
      ActionReportGo(ResultAction(this, "ActionReportGo", FrameIcon::Report, Qt::CTRL | Qt::Key_R)),
      mmOutput_(new QPlainTextEdit),
      results_(new MemoResultsText(*mmOutput_)),
      fmAction_(new FileActions(this)),
      frMainForm2_(new MainFrame(*fmAction_, this)),
      ToolBar2_(new QToolBar(this)) {
  setObjectName(QStringLiteral("fmRectif"));
  resize(kWindowWidth, kWindowHeight);

  mmOutput_->setObjectName(QStringLiteral("mmOutput"));
  // Output lines are never wrapped, and both scroll bars stay visible.
  mmOutput_->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmOutput_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmOutput_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont outputFont(QStringLiteral("DejaVu Sans"));
  outputFont.setPixelSize(12);
  mmOutput_->setFont(outputFont);
  // The memo was created without a parent; the frame's layout gives it one.
  frMainForm2_->SetContent(mmOutput_);
  setCentralWidget(frMainForm2_);

  ToolBar2_->setObjectName(QStringLiteral("ToolBar2"));
  ToolBar2_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const struct {
    QAction* action;
    const char* buttonName;
  } resultButtons[] = {{ActionDBGo, "ToolBtnDbBrows"},
                       {ActionGraphGo, "ToolBtnGraph"},
                       {ActionReportGo, "ToolBtnReport"}};
  for (const auto& button : resultButtons) {
    ToolBar2_->addAction(button.action);
    ToolBar2_->widgetForAction(button.action)
        ->setObjectName(QString::fromLatin1(button.buttonName));
  }
  // The frame's file tool bar comes before the result tool bar.
  addToolBar(frMainForm2_->ToolBar1);
  addToolBar(ToolBar2_);

  CalcResults_ = new QMenu(this);
  CalcResults_->setObjectName(QStringLiteral("CalcResults"));
  CalcResults_->setToolTipsVisible(true);
  CalcResults_->addAction(ActionDBGo);
  CalcResults_->addAction(ActionGraphGo);
  CalcResults_->addAction(ActionReportGo);
  // The fourth item of the frame's menu, before About.
  frMainForm2_->frMainMenu1->insertMenu(frMainForm2_->AboutEntry, CalcResults_);

  connect(ActionDBGo, &QAction::triggered, this, [this] {
    // A missing handler makes the command do nothing, and so does a missing finished run for the
    // picture and report commands.
    RunResultCommand([this] {
      if (dbBrowseHandler_) dbBrowseHandler_();
    });
  });
  connect(ActionGraphGo, &QAction::triggered, this, [this] {
    RunResultCommand([this] {
      if (pictorialFormHandler_ && finishedRun_) pictorialFormHandler_(*finishedRun_);
    });
  });
  connect(ActionReportGo, &QAction::triggered, this, [this] {
    RunResultCommand([this] {
      if (reportHandler_ && finishedRun_) reportHandler_(*finishedRun_);
    });
  });
  connect(frMainForm2_->BitBtnRun, &QPushButton::clicked, this, &MainWindow::RunClicked);
  connect(frMainForm2_->StopAction, &QAction::triggered, this, &MainWindow::StopClicked);
  connect(fmAction_->CancAction, &QAction::triggered, this, &MainWindow::ExitClicked);
  connect(fmAction_, &FileActions::TerminateRequested, this, &MainWindow::Terminate);
  // At start nothing runs and no results exist, so the picture and report commands start disabled.
  UpdateCommands();
}

MainWindow::~MainWindow() = default;

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Later shows, such as after a minimize, skip FormActivate, which runs only once.
  if (activated_) return;
  activated_ = true;
  FormActivate();
}

void MainWindow::FormActivate() {
  // The language goes to the frame before FrameEnter, which reads it.
  frMainForm2_->SetLang(Lang);
  setMenuBar(frMainForm2_->frMainMenu1);
  frMainForm2_->FrameEnter();
  frMainForm2_->BitBtnRun->setFocus();
  fmAction_->SetResultsText(results_, mmOutput_);

  auto text = [](const TextPair& caption) { return DisplayText(caption.Get()); };
  setWindowTitle(text(kCalculationOfProcessesOf));
  CalcResults_->setTitle(text(kResultsOfCalculations));
  CalcResults_->menuAction()->setToolTip(text(kViewingOfADatabase));
  ActionDBGo->setText(text(kDbBrows));
  ActionGraphGo->setText(text(kPictorialForm));
  ActionReportGo->setText(text(kReport));
  ToolBar2_->widgetForAction(ActionDBGo)->setToolTip(text(kDatabaseBrows));
  ToolBar2_->widgetForAction(ActionGraphGo)->setToolTip(text(kResultsInThePictorial));
  ToolBar2_->widgetForAction(ActionReportGo)->setToolTip(text(kReportCreationOnThe));

  // The window is centred on the available area of its screen, which is known once the window is
  // shown.
  if (const QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

ResultsText& MainWindow::Results() {
  return *results_;
}

void MainWindow::SetRunHandler(std::function<void()> handler) {
  runHandler_ = std::move(handler);
}

void MainWindow::SetFinishedRun(FinishedRun run) {
  finishedRun_ = std::move(run);
}

const FinishedRun* MainWindow::LastFinishedRun() const {
  // The pointer stays valid until the next SetFinishedRun replaces the run.
  return finishedRun_ ? &*finishedRun_ : nullptr;
}

void MainWindow::SetDbBrowseHandler(std::function<void()> handler) {
  dbBrowseHandler_ = std::move(handler);
}

void MainWindow::SetPictorialFormHandler(std::function<void(const FinishedRun&)> handler) {
  pictorialFormHandler_ = std::move(handler);
}

void MainWindow::SetReportHandler(std::function<void(const FinishedRun&)> handler) {
  reportHandler_ = std::move(handler);
}

void MainWindow::SetPrinterAvailable(bool available) {
  fmAction_->SetPrinterAvailable(available);
}

void MainWindow::SetWaitText(const std::string& text) {
  frMainForm2_->lbFrame->setText(DisplayText(text));
}

void MainWindow::SetStageText(const std::string& text) {
  frMainForm2_->SetStageText(DisplayText(text));
}

void MainWindow::SetClockRunning(bool running) {
  frMainForm2_->SetClockRunning(running);
}

void MainWindow::SetBusy(bool busy) {
  // Override cursors stack, so busyDepth_ counts them. Two busy calls leave a depth of 2 and need
  // two restores, and a release at depth 0 is ignored.
  if (busy) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++busyDepth_;
  } else if (busyDepth_ > 0) {
    QGuiApplication::restoreOverrideCursor();
    --busyDepth_;
  }
}

void MainWindow::SetRunLamp(RunLamp lamp) {
  frMainForm2_->SetRunLamp(lamp);
}

void MainWindow::ShowResultsAvailable() {
  resultsAvailable_ = true;
  // These are enabled here even during a run; the next UpdateCommands, such as the one in EndRun,
  // recomputes them from the flags.
  ActionGraphGo->setEnabled(!lockedAfterFailure_);
  ActionReportGo->setEnabled(true);
  frMainForm2_->BitBtCancel->setFocus();
}

void MainWindow::LockAfterLocalFailure() {
  // Nothing in this class clears the flag, so Run and the picture command stay disabled from here
  // on.
  lockedAfterFailure_ = true;
  ActionGraphGo->setEnabled(false);
  frMainForm2_->BitBtnRun->setEnabled(false);
}

void MainWindow::UpdateCommands() {
  // While a run computes, nothing may start another run or replace the
  // results text under it.
  frMainForm2_->BitBtnRun->setEnabled(!running_ && !lockedAfterFailure_);
  fmAction_->OpenAction->setEnabled(!running_);
  ActionDBGo->setEnabled(!running_);
  ActionGraphGo->setEnabled(!running_ && resultsAvailable_ && !lockedAfterFailure_);
  ActionReportGo->setEnabled(!running_ && resultsAvailable_);
  frMainForm2_->StopAction->setVisible(running_);
  frMainForm2_->BitBtnStop->setVisible(running_);
  // The memo is read-only during a run.
  mmOutput_->setReadOnly(running_);
}

void MainWindow::BeginRun() {
  running_ = true;
  stopRequested_ = false;
  UpdateCommands();
}

void MainWindow::EndRun() {
  running_ = false;
  // A run left early (Stop, an error) may not have cleaned up its display.
  SetWaitText({});
  SetStageText({});
  SetClockRunning(false);
  while (busyDepth_ > 0) SetBusy(false);
  UpdateCommands();
}

bool MainWindow::Guarded(const std::function<void()>& work) {
  try {
    // Returns true only for ProgramTermination. A stop, or a std::exception after its message,
    // returns false, and other exception types pass on to the caller.
    work();
  } catch (const RunStopped&) {
    // The user asked for it; nothing to report.
  } catch (const ProgramTermination&) {
    // The message that ends the program has been shown.
    return true;
  } catch (const std::exception& error) {
    ShowMessageBox(this, MessageKind::Error, ButtonSet::Ok, error.what());
  }
  return false;
}

void MainWindow::RunClicked() {
  // A click that arrives while a run is going on, or after a lockout, does nothing.
  if (running_ || lockedAfterFailure_) return;
  if (!runHandler_) {
    ShowMessageBox(this, MessageKind::Information, ButtonSet::Ok,
                   std::string(kCalculationUnavailable.Get()));
    return;
  }
  BeginRun();
  // The handler runs to its end here. Guarded catches its failures, so EndRun follows a handled
  // failure as well.
  const bool terminate = Guarded(runHandler_);
  EndRun();
  // Every way out of the program offers to keep the results text first.
  if (terminate || exitAfterRun_) {
    // Cleared first so that the next run does not exit again.
    exitAfterRun_ = false;
    fmAction_->Exit();
  }
}

void MainWindow::RunResultCommand(const std::function<void()>& work) {
  // Only a ProgramTermination from the command leads to Exit.
  if (Guarded(work)) fmAction_->Exit();
}

void MainWindow::StopClicked() {
  // Only raises the flag; BeginRun clears it for the next run.
  if (running_) stopRequested_ = true;
}

void MainWindow::ExitClicked() {
  if (running_) {
    // The run is stopped first; the question follows when it has ended.
    stopRequested_ = true;
    exitAfterRun_ = true;
    return;
  }
  fmAction_->Exit();
}

void MainWindow::Terminate() {
  // Set before emitting, so a close event that reaches the window while the program ends is
  // accepted.
  terminating_ = true;
  emit TerminateRequested();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The close box is the Exit command: the results text is offered for
  // saving and the program ends through TerminateRequested. Once the
  // program ends the window must close: the application's quit closes
  // every window first and gives up when one refuses. During a run the
  // run is stopped first and the window stays until it has ended.
  if (!terminating_) ExitClicked();
  // This second check catches a flag set by the call above. Outside a run, ExitClicked reaches
  // Terminate through a direct same-thread connection and sets terminating_, so the window closes.
  // During a run the flag stays false and the close is refused.
  if (terminating_) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace vexilor::gui
