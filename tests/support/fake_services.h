#pragma once

#include "forms/forms_app.h"
#include "forms/services.h"

#include <QApplication>

#include <QFile>
#include <QStringList>

// Services that tests control: a screen of any size, message boxes and file dialogs that record
// what they were asked and answer as told, a printer list, and a quit that only counts.
namespace testing {

class FakeScreen final : public forms::ScreenInfo
{
public:
    int widthPx = 1280;
    int heightPx = 1024;
    double widthTwips() const override { return widthPx * 15.0; }
    double heightTwips() const override { return heightPx * 15.0; }
    double twipsPerPixelX() const override { return 15.0; }
    double twipsPerPixelY() const override { return 15.0; }
};

struct ShownMessage
{
    QString text;
    forms::MessageIcon icon;
    QString title;
};

class FakeMessageBoxes final : public forms::MessageBoxes
{
public:
    QList<ShownMessage> shown;
    std::function<void()> whileShown; // runs as if the user acted while the box is up
    void show(QWidget *, const QString &text, forms::MessageIcon icon, const QString &title) override
    {
        shown.append({text, icon, title});
        if (whileShown)
            whileShown();
    }
};

class FakeFileDialogs final : public forms::FileDialogs
{
public:
    QList<forms::FileDialogRequest> requests;
    std::optional<QString> answer; // nothing: the user cancels
    std::optional<QString> getSaveFileName(QWidget *, const forms::FileDialogRequest &r) override
    {
        requests.append(r);
        return answer;
    }
    std::optional<QString> getOpenFileName(QWidget *, const forms::FileDialogRequest &r) override
    {
        requests.append(r);
        return answer;
    }
};

struct SubmittedJob
{
    QString printer;
    QByteArray pdf;
    QString title;
    int copies;
};

class FakePrinters final : public forms::PrinterCatalogue
{
public:
    QStringList names;
    QString entry = QStringLiteral(",,,");
    QPageLayout sheet{QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()};
    QList<SubmittedJob> jobs;
    QString listFailure;  // when set, the printer list fails with this reason
    QString paperFailure; // when set, every paper() fails with this reason
    QString refusal;      // when set, every job is refused with this reason
    int listQueries = 0;
    QStringList paperQueries; // the printers whose paper was asked for, in order

    forms::Result<forms::PrinterList> printers() override
    {
        ++listQueries;
        if (!listFailure.isEmpty())
            return forms::Failure{listFailure};
        return forms::PrinterList{names, entry};
    }
    forms::Result<QPageLayout> paper(const QString &printer) override
    {
        paperQueries.append(printer);
        if (!paperFailure.isEmpty())
            return forms::Failure{paperFailure};
        if (!names.contains(printer))
            return forms::Failure{QStringLiteral("The printer \"%1\" is no longer installed.").arg(printer)};
        return sheet;
    }
    forms::Result<> submit(const QString &printer, const QByteArray &pdf, const QString &title,
                           int copies) override
    {
        if (!refusal.isEmpty())
            return forms::Failure{refusal};
        jobs.append({printer, pdf, title, copies});
        return {};
    }
};

struct FakeServices
{
    std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>();
    std::shared_ptr<FakeMessageBoxes> messages = std::make_shared<FakeMessageBoxes>();
    std::shared_ptr<FakeFileDialogs> files = std::make_shared<FakeFileDialogs>();
    std::shared_ptr<FakePrinters> printers = std::make_shared<FakePrinters>();
    int quits = 0;

    forms::Services services()
    {
        forms::Services s;
        s.screen = screen;
        s.messages = messages;
        s.fileDialogs = files;
        s.printers = printers;
        s.quit = [this] { ++quits; };
        return s;
    }

    // The same fakes around a real print server.
    forms::Services servicesWith(std::shared_ptr<forms::PrinterCatalogue> realPrinters)
    {
        forms::Services s = services();
        s.printers = std::move(realPrinters);
        return s;
    }
};

// Ends a test's program: deletes its forms and says whether any window outlived it.
inline bool closeProgram(std::unique_ptr<forms::FormsApp> &app)
{
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QApplication::topLevelWidgets().isEmpty();
}

} // namespace testing
