/*
 * Checks that deviceNameOfEntry takes the printer's name from an entry of name, driver and port
 * separated by commas: the text before the first comma, with blanks and letter case untouched.
 */
#include "../support/fake_services.h"
#include "printing/default_printer.h"

#include <QTest>

class TestDefaultPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameComesFromTheEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::newRow("name, driver and port")
            << QStringLiteral("Office Laser,HP LaserJet 4,cups") << QStringLiteral("Office Laser");
        // An entry whose first field is empty gives an empty name, as does an empty entry.
        QTest::newRow("missing key gives the default ,,,") << QStringLiteral(",,,") << QString();
        QTest::newRow("empty value") << QString() << QString();
        QTest::newRow("name without driver or port") << QStringLiteral("Beta") << QStringLiteral("Beta");
        QTest::newRow("blanks and letter case kept")
            << QStringLiteral(" beta ,drv,port") << QStringLiteral(" beta ");
        // A NUL ends the entry, so the name stops there even without a comma.
        QTest::newRow("text from the first NUL on ignored")
            << (QStringLiteral("Beta") + QChar(QChar::Null) + QStringLiteral(",drv,port"))
            << QStringLiteral("Beta");
    }

    void nameComesFromTheEntry()
    {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QCOMPARE(printing::deviceNameOfEntry(entry), name);
    }
};

QTEST_GUILESS_MAIN(TestDefaultPrinter)
#include "tst_default_printer.moc"
