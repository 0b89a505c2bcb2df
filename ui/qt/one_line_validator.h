#pragma once

#include <QValidator>

namespace tavolix {

// Keeps what is pasted or dropped into a one-line box up to its first line break, as a native
// one-line box does; a line break would otherwise stay in the text, unseen. Every text is
// acceptable.
class OneLineValidator : public QValidator {
    Q_OBJECT

  public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;

    // The same for a box that validates its text itself (a spin box).
    static void CutAtLineBreak(QString& input, int& pos);
};

}  // namespace tavolix
