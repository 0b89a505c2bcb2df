#pragma once

class QWidget;

namespace tavolix {

// The application's error box: critical, titled with the application title, showing the message
// exactly as given, but for each byte outside UTF-8 (a path named in a legacy encoding), which
// it shows as \xHH, and the same for the title. Returns when the user has closed it.
void ShowErrorBox(QWidget* owner, const char* message);

// The same box when the program cannot start, titled kStartFailureTitle (ui/core/form1_layout.h).
void ShowStartFailureBox(const char* message);

}  // namespace tavolix
