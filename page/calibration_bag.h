#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The property bag that a calibration file carries: named text values that turn into one
// byte array (`contents()`) and back (`setContents()`). Names match without regard to case.
class CalibrationBag
{
public:
    // Stores value under name, replacing a value already held under that name. The bag keeps
    // names lower-cased; a lower-cased name is at most 65535 UTF-16 units long.
    void writeProperty(const QString &name, const QString &value);
    std::optional<QString> readProperty(QStringView name) const;

    QByteArray contents() const;
    // Replaces the properties by those the bytes hold. Bytes that are no bag's contents leave
    // the bag as it was, return false and say why in *error.
    bool setContents(QByteArrayView bytes, QString *error = nullptr);

private:
    struct Property
    {
        QString name; // lower-cased
        QString value;
    };

    qsizetype indexOf(QStringView name) const;

    QList<Property> properties_;
};
