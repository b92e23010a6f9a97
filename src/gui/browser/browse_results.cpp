/*
 * Opens the results database, either to browse it or to store a finished run into it, and then
 * shows the modal results browser over it. OpenDatabase is the shared path. It builds the data
 * module and runs the optional work on it. While the database reports busy it keeps trying, with a
 * wait label; once the patience runs out, the user picks Retry or Abort. The handlers in
 * BrowserHandlers are connected to the browser's signals, so the picture and report windows open
 * over the browser. DatabaseResultsStore keeps its owner, handlers, path and patience, so each
 * stored run takes the same open-then-browse path.
 */
#include "gui/browser/browse_results.h"

#include <QFileInfo>
#include <chrono>
#include <memory>
#include <optional>

#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "engine/shell/user_dialog.h"
#include "gui/browser/db_browser.h"
#include "gui/dialogs/installed_dialog.h"
#include "gui/graph/show_pictures.h"
#include "gui/report/report_runner.h"
#include "store/store_calculation.h"

namespace vexilor::gui {
namespace {

constexpr TextPair kWaiting{"Waiting for the results database %s: another program is writing it",
                            "Ожидание базы данных результатов %s: ее записывает другая программа"};
constexpr TextPair kRetryStore{
    "Retry to try again, or Abort to leave the calculation unstored (its results stay in the "
    "main window).",
    "Retry - попробовать снова, Abort - не помещать расчет в базу данных (его результаты "
    "остаются в главном окне)."};
constexpr TextPair kRetryBrowse{"Retry to try again, or Abort to give up browsing.",
                                "Retry - попробовать снова, Abort - отказаться от просмотра."};

//! Opens the database and does the work on it under the wait cursor. While
//! another program keeps the database locked, the wait label names the
//! file and the window stays alive; after `patience` the user chooses
//! between trying again and giving up. Any other failure is shown once,
//! after the cursor is back, and gives no database.
std::unique_ptr<store::TDM> OpenDatabase(const QString& path, std::chrono::milliseconds patience,
                                         const TextPair& retryQuestion,
                                         const std::function<void(store::TDM&)>& work = {}) {
  // Each pass of this loop is one timed window of attempts; only a Retry answer starts another
  // pass.
  for (;;) {
    // Declared inside the loop, so a Retry starts with no module, no failure text and no busy flag
    // left over from the previous pass.
    std::unique_ptr<store::TDM> dm;
    std::optional<std::string> failure;
    bool busy = false;
    {
      // The cursor lives only in this block, which ends before any message box is shown.
      BusyCursor cursor(Dialog());
      // Taken once per pass: busy attempts inside the pass do not extend the patience, and only
      // Retry restarts the clock.
      const auto start = std::chrono::steady_clock::now();
      for (bool waiting = false;;) {
        // Opening and work share one try, so a busy error raised by the work also waits, and it
        // repeats both steps on a fresh module.
        try {
          dm = std::make_unique<store::TDM>(path);
          if (work) work(*dm);
          break;
        } catch (const store::DatabaseBusy& error) {
          // The module that failed is dropped, so it is never returned and the next attempt builds
          // a new one.
          dm.reset();
          // With the 3000 ms default, a busy error at 2999 ms after start tries again, while one
          // at 3000 ms or later ends the pass and asks the user.
          if (std::chrono::steady_clock::now() - start >= patience) {
            failure = error.what();
            busy = true;
            break;
          }
          // The label is set only on the first busy error of a pass, not on every attempt.
          if (!waiting) {
            const QString file = QFileInfo(path).absoluteFilePath();
            Dialog().SetWaitLabel(
                Format(std::string(kWaiting.Get()).c_str(), file.toStdString().c_str()));
            waiting = true;
          }
          // Keeps the window painting and responsive; the next attempt follows as soon as the
          // pending events are handled, with no pause in between.
          Dialog().ProcessEvents();
        } catch (const store::DatabaseError& error) {
          failure = error.what();
          dm.reset();
          break;
        }
      }
      // Clears the label whether the pass succeeded, failed or ran out of patience.
      Dialog().SetWaitLabel("");
    }
    if (!failure) return dm;
    if (!busy) {
      // A failure that is not busy gets a single error message and no offer to retry.
      Dialog().ShowMessage(MessageKind::Error, ButtonSet::Ok, *failure, Topic::FrontEnd);
      return nullptr;
    }
    // On a busy timeout, the error text and the caller's question are joined on separate lines.
    const std::string question = *failure + "\r\n" + std::string(retryQuestion.Get());
    // Only Retry loops again; Abort or any other answer gives no database.
    if (Dialog().ShowMessage(MessageKind::Warning, ButtonSet::AbortRetry, question,
                             Topic::FrontEnd) != Answer::Retry)
      return nullptr;
  }
}

void ShowBrowser(QWidget* owner, std::uint8_t lang, store::TDM& dm,
                 const BrowserHandlers& handlers) {
  // The browser only borrows dm, so callers keep their unique_ptr alive until exec returns.
  TfmDbRect browser(owner, lang, dm);
  ConnectBrowserHandlers(browser, handlers);
  browser.exec();
}

}  // namespace

// A signal is connected only when its handler is set, so an empty handler leaves its button with
// no effect. Each lambda holds its own copy of the handler, and the browser is the context object,
// so the connections end with the browser.
void ConnectBrowserHandlers(TfmDbRect& browser, const BrowserHandlers& handlers) {
  if (handlers.ShowPicture) {
    QObject::connect(
        &browser, &TfmDbRect::PictorialFormRequested, &browser,
        [&browser, show = handlers.ShowPicture](const store::StoredCalculation& calculation) {
          show(&browser, calculation);
        });
  }
  if (handlers.PrintReport) {
    QObject::connect(
        &browser, &TfmDbRect::ReportRequested, &browser,
        [&browser, print = handlers.PrintReport](const store::StoredCalculation& calculation) {
          // Passes the data module the browser itself was opened over.
          print(&browser, browser.DataModule(), calculation);
        });
  }
}

BrowserHandlers StandardBrowserHandlers() {
  BrowserHandlers handlers;
  handlers.ShowPicture = ShowStoredPictures;
  // The report ignores the data module argument and works from the loaded calculation alone.
  handlers.PrintReport = [](QWidget* owner, store::TDM&,
                            const store::StoredCalculation& calculation) {
    RunStoredReport(owner, calculation);
  };
  return handlers;
}

std::function<void()> DbBrowseCommand(QWidget* owner) {
  // Only owner is captured; Lang is read each time the command runs.
  return [owner] { BrowseResultsDatabase(owner, Lang, StandardBrowserHandlers()); };
}

void BrowseResultsDatabase(QWidget* owner, std::uint8_t lang, const BrowserHandlers& handlers,
                           const QString& path, std::chrono::milliseconds patience) {
  // With no database no browser opens; OpenDatabase has already reported why.
  if (const auto dm = OpenDatabase(path, patience, kRetryBrowse))
    ShowBrowser(owner, lang, *dm, handlers);
}

DatabaseResultsStore::DatabaseResultsStore(QWidget* owner, BrowserHandlers handlers, QString path,
                                           std::chrono::milliseconds patience)
    : owner_(owner), handlers_(std::move(handlers)), path_(std::move(path)), patience_(patience) {}

void DatabaseResultsStore::StoreCalculation(const FinishedRun& run) {
  // Stored or not, the run's results stay in the main window.
  const auto dm = OpenDatabase(path_, patience_, kRetryStore, [&run](store::TDM& opened) {
    store::StoreCalculation(opened, run);
  });
  // The browser opens on the newest calculation: the one just stored.
  if (dm) ShowBrowser(owner_, Lang, *dm, handlers_);
}

}  // namespace vexilor::gui
