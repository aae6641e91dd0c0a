// dialog_pictures.h — the flat pictures of the common dialogs and their buttons, drawn in code.
#pragma once

#include <QPixmap>

enum class DialogPicture {
    Error,       // red round sign with a cross
    Information, // blue round sign with an "i"
    Question,    // amber round sign with a question mark
    Tick,        // OK and Yes buttons
    Cross,       // No button
    Cancel,      // Cancel button
    Retry,       // Retry button
    All,         // All button
    Calendar,    // date-range box
};

// The picture, size x size pixels, on a transparent ground. The button pictures are white, to
// sit on the green button face.
QPixmap dialogPicture(DialogPicture picture, int size);
