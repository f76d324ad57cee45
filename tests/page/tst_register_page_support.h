#pragma once

#include "../support/fake_services.h"
#include "app/program.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "forms/widget_control.h"
#include "page/register_page_form.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <memory>

// The program's forms on fake services, for the register page tests.
namespace page_testing {

// The cover page as far as the register pages need it: a child form to show.
class CoverStandIn : public forms::Form
{
public:
    explicit CoverStandIn(forms::FormsApp &app)
        : forms::Form(app, QStringLiteral("frmCheckCover"), Placement::Child, {-45, 300, 20910, 14580},
                      QStringLiteral("Cover"))
    {
    }
};

struct Program
{
    testing::FakeServices fakes;
    std::unique_ptr<forms::FormsApp> app;

    // Starts the program: the start-up form frmCheck loads, which brings up the frame.
    void start()
    {
        app = std::make_unique<forms::FormsApp>(fakes.services());
        // The real cover, once the program registers it, takes the name over.
        app->registerForm(QStringLiteral("frmCheckCover"), forms::Form::Placement::Child,
                          [](forms::FormsApp &a) { return new CoverStandIn(a); });
        registerProgramForms(*app);
        app->form(QString::fromLatin1(kStartupForm));
    }

    RegisterPageForm *page(const char *name)
    {
        return app->form<RegisterPageForm>(QString::fromLatin1(name));
    }

    void end()
    {
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fakes = testing::FakeServices();
    }
};

// A _data() table with one row per register page, in the column "form".
inline void addBothPages()
{
    QTest::addColumn<QByteArray>("form");
    QTest::newRow("shaded") << QByteArray("frmCheck");
    QTest::newRow("unshaded") << QByteArray("frmCheck2");
}

inline QWidget *widgetOf(const forms::Form *form, const char *name)
{
    return qobject_cast<forms::WidgetControl *>(form->control(QString::fromLatin1(name)))->widget();
}

// The page as it shows, one image pixel to the logical pixel.
inline QImage rendered(forms::Form *form)
{
    return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace page_testing
