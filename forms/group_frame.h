#pragma once

#include "forms/control_table.h"
#include "forms/widget_control.h"

class QGroupBox;

namespace forms {

// A group frame: a border with its caption at the top. Controls that lie in its rectangle but
// come before it in the form's table stand in front of it without being its children.
class GroupFrame : public WidgetControl
{
    Q_OBJECT
public:
    GroupFrame(Form *form, const ControlSpec &spec, QWidget *parent);
    QString text() const override;
    void setText(const QString &caption) override;

private:
    QGroupBox *box_;
};

} // namespace forms
