// A box's length limit as the user meets it, in the box of one line and in
// the box of several: a character typed, committed by an input method, pasted
// with Ctrl+V or the menu's paste, or dropped into the last free places goes
// in whole or not at all; a surrogate pair, a letter with its accent or a flag
// is never split. Text a program puts in is kept whole, past the limit too.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <tuple>

#include "platform/controls/CampoTexto.h"
#include "platform/controls/CampoVariasLineas.h"

namespace qz {
namespace {

enum class Caja { UnaLinea, VariasLineas };
enum class Via { Tecla, Metodo, CtrlV, Menu, Soltado, Codigo };

struct CasoLimite {
    const char* antes;    // UTF-8, the box's text, the caret at its end
    int limite;           // MaxLength
    const char* llega;    // UTF-8, what comes in
    const char* despues;  // UTF-8, the box's text afterwards (but by code: all of it)
};

using Parametros = std::tuple<Caja, Via, CasoLimite>;

const char* const kVias[] = {"tecla", "metodo", "ctrlv", "menu", "soltado", "codigo"};

// The menu's own paste entry, whatever the language of its caption.
QAction* EntradaPegar(QMenu& menu) {
    for (QAction* a : menu.actions())
        if (a->objectName() == QLatin1String("edit-paste") || a->text().contains(QLatin1String("Paste")) ||
            a->text().contains(QLatin1String("Pegar")))
            return a;
    return nullptr;
}

class CampoTextoLimite : public ::testing::TestWithParam<Parametros> {
protected:
    // What the user's way brings into the box that has the focus.
    void Llega(CampoTexto& caja, Via via, const QString& texto) {
        QWidget* foco = QApplication::focusWidget();
        auto* editor = qobject_cast<QPlainTextEdit*>(foco);
        switch (via) {
            case Via::Tecla:
                // One key whose text is the whole of it, as a keyboard gives a character.
                for (QTest::KeyAction k : {QTest::Press, QTest::Release})
                    QTest::sendKeyEvent(k, foco, Qt::Key_unknown, texto, Qt::NoModifier);
                break;
            case Via::Metodo: {
                QInputMethodEvent compuesto;
                compuesto.setCommitString(texto);
                QApplication::sendEvent(foco, &compuesto);
                break;
            }
            case Via::CtrlV:
                QGuiApplication::clipboard()->setText(texto);
                for (QTest::KeyAction k : {QTest::Press, QTest::Release})
                    QTest::sendKeyEvent(k, foco, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
                break;
            case Via::Menu: {
                QGuiApplication::clipboard()->setText(texto);
                QContextMenuEvent pide(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                       foco->mapToGlobal(QPoint(2, 2)));
                QApplication::sendEvent(foco, &pide);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                QAction* pegar = EntradaPegar(*menu);
                ASSERT_NE(pegar, nullptr);
                pegar->trigger();
                menu->close();
                break;
            }
            case Via::Soltado: {
                QMimeData datos;
                datos.setText(texto);
                QWidget* destino = editor ? editor->viewport() : foco;
                const QPointF fin(destino->width() - 2,
                                  editor ? destino->height() - 2 : destino->height() / 2);
                // As a drag does: it enters the box, then drops on it.
                QDragEnterEvent entra(fin.toPoint(), Qt::CopyAction | Qt::MoveAction, &datos, Qt::LeftButton,
                                      Qt::NoModifier);
                QApplication::sendEvent(destino, &entra);
                QDropEvent suelta(fin, Qt::CopyAction | Qt::MoveAction, &datos, Qt::LeftButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(destino, &suelta);
                break;
            }
            case Via::Codigo:
                // A program's own setText, the box's or Qt's.
                if (editor)
                    caja.SetText(caja.Text() + texto);
                else
                    caja.setText(caja.Text() + texto);
                break;
        }
    }
};

TEST_P(CampoTextoLimite, TakesWholeCharactersOrNone) {
    const auto& [tipo, via, c] = GetParam();
    QWidget forma;
    CampoTexto* caja = tipo == Caja::UnaLinea ? new CampoTexto(&forma) : new CampoVariasLineas(&forma);
    caja->resize(400, 80);
    forma.show();
    forma.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    caja->setFocus();
    caja->SetMaxLength(c.limite);
    caja->SetText(QString::fromUtf8(c.antes));
    if (auto* editor = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()))
        editor->moveCursor(QTextCursor::End);
    else
        caja->SetSelStart(1000);
    Llega(*caja, via, QString::fromUtf8(c.llega));
    const QString esperado = via == Via::Codigo ? QString::fromUtf8(c.antes) + QString::fromUtf8(c.llega)
                                                : QString::fromUtf8(c.despues);
    EXPECT_EQ(caja->Text().toStdString(), esperado.toStdString());
    if (via != Via::Codigo && c.limite > 0) {
        EXPECT_LE(caja->Text().size(), c.limite);
    }
}

// "\xF0\x9F\x98\x80" is an emoji of two UTF-16 units, "\xF0\x9F\x87\xA6\xF0\x9F\x87\xB7" a
// flag of four, "e\xCC\x81" an "e" and its accent, two.
INSTANTIATE_TEST_SUITE_P(
    Casos, CampoTextoLimite,
    ::testing::Combine(::testing::Values(Caja::UnaLinea, Caja::VariasLineas),
                       ::testing::Values(Via::Tecla, Via::Metodo, Via::CtrlV, Via::Menu, Via::Soltado,
                                         Via::Codigo),
                       ::testing::Values(CasoLimite{"abc", 4, "\xF0\x9F\x98\x80", "abc"},
                                         CasoLimite{"ab", 4, "\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"},
                                         CasoLimite{"ab", 4, "x\xF0\x9F\x98\x80", "abx"},
                                         CasoLimite{"ab", 5, "\xF0\x9F\x87\xA6\xF0\x9F\x87\xB7", "ab"},
                                         CasoLimite{"a", 5, "\xF0\x9F\x87\xA6\xF0\x9F\x87\xB7",
                                                    "a\xF0\x9F\x87\xA6\xF0\x9F\x87\xB7"},
                                         CasoLimite{"abcd", 5, "e\xCC\x81", "abcd"},
                                         CasoLimite{"ab", 0, "\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"})),
    [](const ::testing::TestParamInfo<Parametros>& i) {
        return std::string(std::get<0>(i.param) == Caja::UnaLinea ? "UnaLinea_" : "VariasLineas_") +
               kVias[static_cast<int>(std::get<1>(i.param))] + "_" + std::to_string(i.index);
    });

}  // namespace
}  // namespace qz
