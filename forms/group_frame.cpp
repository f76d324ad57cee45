/*
 * Wraps a QGroupBox as a form control: the table's text becomes the box title with the table's
 * font, and the caption reads and writes that title.
 */
#include "forms/group_frame.h"

#include <QGroupBox>

namespace forms {

GroupFrame::GroupFrame(Form *form, const ControlSpec &spec, QWidget *parent)
    : WidgetControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible),
      box_(new QGroupBox(QString::fromUtf8(spec.settings.text)))
{
    box_->setFont(fontFor(spec.settings.font));
    adopt(box_, parent);
}

QString GroupFrame::text() const
{
    return box_->title();
}

void GroupFrame::setText(const QString &caption)
{
    box_->setTitle(caption);
}

} // namespace forms
