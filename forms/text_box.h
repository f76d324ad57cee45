#pragma once

#include "forms/control_table.h"
#include "forms/widget_control.h"

class QLineEdit;
class QTextEdit;

namespace forms {

// A text box: single-line or multi-line, aligned, in its own font and colours, editable unless
// locked. Text keeps CR LF line breaks as they were set.
class TextBox : public WidgetControl
{
    Q_OBJECT
public:
    TextBox(Form *form, const ControlSpec &spec, QWidget *parent);

    QString text() const override;
    void setText(const QString &text) override;

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void raiseChanged();

    QLineEdit *single_ = nullptr;
    QTextEdit *multi_ = nullptr;
};

} // namespace forms
