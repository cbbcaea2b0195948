/*
 * Runs pdftotext with the chosen mode and "-" as output, so the PDF's text comes back on standard
 * output as UTF-8.
 */
#include "common/TextoPdf.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace qz::test {

QString TextoPdf(const QString& pdf, const QString& modo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {modo, pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace qz::test
