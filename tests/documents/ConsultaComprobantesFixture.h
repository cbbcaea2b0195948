#pragma once
// The document query dialog on the demo database: opens it through its shared
// instance with the dialog service scripted, and acts on the shown window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <functional>
#include <ostream>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "common/TextoLegible.h"
#include "documents/FrmConsComprobantes.h"
#include "platform/controls/ListView.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {

class ConsultaComprobantesTest : public ::testing::Test {
protected:
    ConsultaComprobantesTest() {
        gConexion().Conexion()->SetStatementTrace([this](const QString& sql) { enviadas << sql; });
    }
    ~ConsultaComprobantesTest() override {
        FrmConsComprobantes::Libera();
        if (gConexion().Conexion()) gConexion().Conexion()->SetStatementTrace({});
    }

    static void Exec(const QString& sql) { gConexion().EjecutarSQL(sql); }

    // Sets the caller's members, opens the dialog and hands the shown window to `act`.
    FrmConsComprobantes& Abre(const QString& tc, const QString& filtro,
                              const std::function<void(FrmConsComprobantes&)>& act) {
        FrmConsComprobantes& f = FrmConsComprobantes::Instancia();
        f.TC = tc;
        f.Filtro = filtro;
        f.NroComprobante = QString();
        enviadas.clear();
        cajas->ExpectModal([&](QDialog& d) {
            d.show();
            QApplication::processEvents();
            act(f);
            return d.result();
        });
        f.Muestra();
        return f;
    }

    // The texts of every row (columns 1 to 6 joined by "|"), in the list's order.
    static QStringList Filas(const ListView& l) {
        QStringList filas;
        for (int i = 1; i <= l.ItemCount(); ++i) {
            QStringList c{l.Item(i)->Text()};
            for (int s = 1; s < l.ColumnHeaderCount(); ++s) c << l.Item(i)->SubItems(s);
            filas << c.join('|');
        }
        return filas;
    }
    static QStringList Columna(const ListView& l, int n) {
        QStringList c;
        for (int i = 1; i <= l.ItemCount(); ++i)
            c << (n == 1 ? l.Item(i)->Text() : l.Item(i)->SubItems(n - 1));
        return c;
    }
    static void Elige(ListView& l, int i) {
        l.Item(i)->setSelected(true);
        l.setFocus();
    }
    static void ClickEncabezado(ListView& l, int columna) {
        QHeaderView& h = *l.header();
        QTest::mouseClick(h.viewport(), Qt::LeftButton, {},
                          QPoint(h.sectionViewportPosition(columna - 1) + 4, h.height() / 2));
    }

    ProgramDb db{true};
    ScopedDialogs cajas;
    QStringList enviadas;
};

}  // namespace qz::test
