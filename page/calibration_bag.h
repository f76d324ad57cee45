#pragma once

#include "forms/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The property bag that a calibration file carries: named text values that turn into one
// byte array (`contents()`) and back (`setContents()`). Names match without regard to case.
class CalibrationBag
{
public:
    // The bag's own header: its first bytes, which give its length.
    static constexpr qint64 kHeaderSize = 8;

    // Stores value under name, replacing a value already held under that name. The bag keeps
    // names lower-cased; a lower-cased name is at most 65535 UTF-16 units long.
    void writeProperty(const QString &name, const QString &value);
    std::optional<QString> readProperty(QStringView name) const;

    QByteArray contents() const;
    // Replaces the properties by those the bytes hold. Bytes that are no bag's contents leave
    // the bag as it was and give the reason.
    forms::Result<> setContents(QByteArrayView bytes);

    // Checks a bag's first kHeaderSize bytes (or fewer, which fail) against the number of
    // bytes it is to come from, so that a reader can refuse what is no bag before reading more.
    static forms::Result<> checkHeader(QByteArrayView head, qint64 size);

private:
    struct Property
    {
        QString name; // lower-cased
        QString value;
    };

    void writeLowered(QString lowerName, const QString &value);

    QList<Property> properties_;
    // Each name case-folded, to the index of its property: a lookup costs the same however
    // many properties the bag holds.
    QHash<QString, qsizetype> index_;
};
