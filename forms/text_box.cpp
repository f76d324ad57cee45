#include "forms/text_box.h"

#include "forms/form.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace forms {

namespace {

Qt::Alignment alignmentOf(Align a)
{
    return a == Align::Center ? Qt::AlignHCenter : a == Align::Right ? Qt::AlignRight : Qt::AlignLeft;
}

void paint(QWidget *w, const Settings &s)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, QColor::fromRgb(s.back));
    pal.setColor(QPalette::Window, QColor::fromRgb(s.back));
    pal.setColor(QPalette::Text, QColor::fromRgb(s.fore));
    pal.setColor(QPalette::WindowText, QColor::fromRgb(s.fore));
    w->setPalette(pal);
    w->setFont(fontFor(s.font));
}

} // namespace

TextBox::TextBox(Form *form, const ControlSpec &spec, QWidget *parent)
    : WidgetControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible)
{
    const Settings &s = spec.settings;
    QWidget *w = nullptr;
    if (s.multiLine) {
        multi_ = new QTextEdit;
        multi_->setFrameShape(QFrame::NoFrame);
        multi_->setAcceptRichText(false);
        multi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        multi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Wrapped at the box's own width from the start, so the text is laid out once and not
        // again when the box first shows.
        multi_->setLineWrapMode(QTextEdit::FixedPixelWidth);
        multi_->setLineWrapColumnOrWidth(toPixels(spec.rect).width());
        multi_->document()->setDocumentMargin(1);
        QTextOption option = multi_->document()->defaultTextOption();
        option.setAlignment(alignmentOf(s.align));
        option.setWrapMode(QTextOption::WordWrap);
        multi_->document()->setDefaultTextOption(option);
        multi_->setReadOnly(s.locked);
        connect(multi_, &QTextEdit::textChanged, this, &TextBox::raiseChanged);
        w = multi_;
    } else {
        single_ = new QLineEdit;
        // A sunken border is the style's own edit frame.
        single_->setFrame(s.border == Border::Sunken);
        single_->setAlignment(alignmentOf(s.align) | Qt::AlignVCenter);
        single_->setReadOnly(s.locked);
        single_->setTextMargins(0, 0, 0, 0);
        connect(single_, &QLineEdit::textChanged, this, &TextBox::raiseChanged);
        w = single_;
    }
    w->setAutoFillBackground(true);
    w->installEventFilter(this);
    paint(w, s);
    adopt(w, parent);
    setText(QString::fromUtf8(s.text));
}

void TextBox::raiseChanged()
{
    raiseEvent([this] { Q_EMIT changed(); });
}

bool TextBox::eventFilter(QObject *watched, QEvent *event)
{
    // The form's menu shortcuts come before the box's own editing keys (Ctrl+E is "end of line"
    // to a text box on X11, and "&Exit" to the form).
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        const QList<QAction *> actions = form()->findChildren<QAction *>();
        for (const QAction *a : actions) {
            if (a->isEnabled() && a->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    }
    return WidgetControl::eventFilter(watched, event);
}

QString TextBox::text() const
{
    if (single_)
        return single_->text();
    QString t = multi_->toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void TextBox::setText(const QString &text)
{
    if (single_) {
        single_->setText(text);
        single_->setCursorPosition(0);
        return;
    }
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The rich-text layout aligns each paragraph by its own format, so every paragraph gets the
    // box's alignment as the text goes in, in one edit.
    QTextDocument *doc = multi_->document();
    QTextBlockFormat paragraph;
    paragraph.setAlignment(doc->defaultTextOption().alignment());
    doc->setUndoRedoEnabled(false); // text set by the program is not the user's to undo
    QTextCursor c(doc);
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    c.setBlockFormat(paragraph);
    c.insertText(shown);
    c.endEditBlock();
    doc->setUndoRedoEnabled(true);
    c.movePosition(QTextCursor::Start);
    multi_->setTextCursor(c);
}

} // namespace forms
