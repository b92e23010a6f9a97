/*
 * Opens the pictorial window either for a finished run or for a stored calculation, in the global
 * language. Both go through ShowBuiltPictures, which builds the data first; when building throws
 * PictureError, it shows the error and opens no window.
 */
#include "gui/graph/show_pictures.h"

#include <optional>
#include <utility>

#include "engine/shell/lang.h"
#include "engine/shell/user_dialog.h"
#include "gui/dialogs/installed_dialog.h"
#include "gui/graph/fm_graph.h"
#include "render/pictures/stored_pictorial_data.h"

namespace vexilor::gui {
namespace {

// Builds the data first, so that a refusal is shown instead of the window.
template <typename Build>
void ShowBuiltPictures(QWidget* owner, Build build) {
  // The data is held outside the try so that exceptions from the window itself are not taken for a
  // refused build.
  std::optional<render::PictorialData> data;
  try {
    data = build();
  } catch (const render::PictureError& error) {
    Dialog().ShowMessage(MessageKind::Error, ButtonSet::Ok, error.what(), Topic::FrontEnd);
    return;
  }
  ShowPictorialResults(owner, std::move(*data));
}

}  // namespace

void ShowRunPictures(QWidget* owner, const FinishedRun& run) {
  ShowBuiltPictures(owner, [&run] { return render::PictorialDataFromRun(run, Lang); });
}

void ShowStoredPictures(QWidget* owner, const store::StoredCalculation& calculation) {
  ShowBuiltPictures(owner,
                    [&calculation] { return render::PictorialDataFromStored(calculation, Lang); });
}

}  // namespace vexilor::gui
