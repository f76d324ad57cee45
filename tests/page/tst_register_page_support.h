#pragma once

#include "../support/program_fixture.h"
#include "page/register_page_form.h"

#include <QImage>
#include <QTest>

// Helpers of the register page tests.
namespace page_testing {

using Program = testing::ProgramFixture;
using testing::widgetOf;

inline constexpr const char *kShaded = RegisterPageForm::kShadedName;
inline constexpr const char *kUnshaded = RegisterPageForm::kUnshadedName;

// A _data() table with one row per register page, in the column "form".
inline void addBothPages()
{
    QTest::addColumn<QByteArray>("form");
    QTest::newRow("shaded") << QByteArray(kShaded);
    QTest::newRow("unshaded") << QByteArray(kUnshaded);
}

// The page as it shows, one image pixel to the logical pixel.
inline QImage rendered(forms::Form *form)
{
    return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace page_testing
