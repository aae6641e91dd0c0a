// group_picture_window.h — TfrmLesPhotoDeGroupes: the library of the 42 group pictures, one window
// for the whole run, shown to choose a picture for a group.
#pragma once

#include "catalogue/group_pictures.h"
#include "core/ui/panel_dialog.h"

#include <array>
#include <optional>

class QToolButton;

class TfrmLesPhotoDeGroupes final : public PanelDialog {
    Q_OBJECT
public:
    // The library of the program folder, made on first use and kept for the rest of the run.
    static TfrmLesPhotoDeGroupes& getIntsance(const QString& programFolder);

    // Picture n, large (64 x 64) and small (48 x 48); a number below 1 is picture 1.
    const QImage& getImage(int n) { return library_.getImage(n); }
    const QImage& getPetiteImage(int n) { return library_.getPetiteImage(n); }
    GroupPictureLibrary& library() { return library_; }

    // Marks the picture a group has now, before the library is shown.
    void markCurrent(int n);
    // Shows the library modally above owner (a window that may stay on top) with the current
    // picture marked; the clicked picture's number, or nothing when it was closed.
    std::optional<int> choose(QWidget* owner, int current);

    // The picture's place in the window (n from 1).
    QToolButton* pictureButton(int n) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    explicit TfrmLesPhotoDeGroupes(const QString& programFolder);
    void pictureClicked(int n);

    GroupPictureLibrary library_;
    std::array<QToolButton*, GroupPictures::kCount> buttons_{};
    int selected_ = 1;
};
