// The one-line box's length limit as the user meets it: a character typed,
// committed by an input method or pasted into the last free places goes in
// whole or not at all; a surrogate pair, a letter with its accent or a flag
// is never split.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <ostream>

#include "platform/controls/CampoTexto.h"

namespace qz {
namespace {

enum class Via { Tecla, Metodo, Pegado };

struct CasoLimite {
    const char* antes;    // UTF-8, the box's text, the caret at its end
    int limite;           // MaxLength
    Via via;              //
    const char* llega;    // UTF-8, what the key, the input method or the clipboard brings
    const char* despues;  // UTF-8, the box's text afterwards
};

void PrintTo(const CasoLimite& c, std::ostream* os) {
    const char* vias[] = {"tecla", "metodo", "pegado"};
    *os << vias[static_cast<int>(c.via)] << " [" << c.llega << "] tras [" << c.antes << "] en " << c.limite;
}

class CampoTextoLimite : public ::testing::TestWithParam<CasoLimite> {};

TEST_P(CampoTextoLimite, TakesWholeCharactersOrNone) {
    const CasoLimite& c = GetParam();
    QWidget forma;
    CampoTexto caja(&forma);
    forma.show();
    forma.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    caja.setFocus();
    caja.SetMaxLength(c.limite);
    caja.SetText(QString::fromUtf8(c.antes));
    caja.SetSelStart(1000);
    const QString llega = QString::fromUtf8(c.llega);
    switch (c.via) {
        case Via::Tecla:
            // One key whose text is the whole character, as a keyboard gives it.
            for (QTest::KeyAction k : {QTest::Press, QTest::Release})
                QTest::sendKeyEvent(k, &caja, Qt::Key_unknown, llega, Qt::NoModifier);
            break;
        case Via::Metodo: {
            QInputMethodEvent compuesto;
            compuesto.setCommitString(llega);
            QApplication::sendEvent(&caja, &compuesto);
            break;
        }
        case Via::Pegado:
            QGuiApplication::clipboard()->setText(llega);
            for (QTest::KeyAction k : {QTest::Press, QTest::Release})
                QTest::sendKeyEvent(k, &caja, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
            break;
    }
    EXPECT_EQ(caja.Text(), QString::fromUtf8(c.despues));
    if (c.limite > 0) {
        EXPECT_LE(caja.Text().size(), c.limite);
    }
}

// "😀" is two UTF-16 units, "🇦🇷" four, "é" as "e" and its accent two.
INSTANTIATE_TEST_SUITE_P(
    Casos, CampoTextoLimite,
    ::testing::Values(CasoLimite{"abcd", 5, Via::Tecla, "\xF0\x9F\x98\x80", "abcd"},
                      CasoLimite{"abc", 5, Via::Tecla, "\xF0\x9F\x98\x80", "abc\xF0\x9F\x98\x80"},
                      CasoLimite{"abcd", 5, Via::Tecla, "z", "abcdz"},
                      CasoLimite{"abcd", 5, Via::Metodo, "\xF0\x9F\x98\x80", "abcd"},
                      CasoLimite{"ab", 5, Via::Metodo, "x\xF0\x9F\x98\x80y", "abx\xF0\x9F\x98\x80"},
                      CasoLimite{"abcd", 5, Via::Metodo, "e\xCC\x81", "abcd"},
                      CasoLimite{"abc", 5, Via::Metodo, "\xF0\x9F\x87\xA6\xF0\x9F\x87\xB7", "abc"},
                      CasoLimite{"a", 5, Via::Metodo, "\xF0\x9F\x87\xA6\xF0\x9F\x87\xB7",
                                 "a\xF0\x9F\x87\xA6\xF0\x9F\x87\xB7"},
                      CasoLimite{"abcd", 5, Via::Pegado, "\xF0\x9F\x98\x80", "abcd"},
                      CasoLimite{"ab", 5, Via::Pegado, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                                 "ab\xF0\x9F\x98\x80"},
                      CasoLimite{"ab", 0, Via::Pegado, "\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"}));

}  // namespace
}  // namespace qz
