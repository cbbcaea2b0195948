#pragma once
// The suite's command bar: eight buttons, each raising Click with its command
// word, one enable switch per button, the flat style StyleBar, and the keys
// of the form (ProcesaTecla) that press a button:
//   F2 NUEVO, F3 CONSULTAR, F5 REPORTE, F6 PLANILLA, F8 BORRAR, F10 GRABAR,
//   F12 CANCELAR; CERRAR has no key (the window's own close does it).
// A switched-off button is shown unavailable and neither its click nor its key acts.
#include <QStringList>
#include <QWidget>
#include <map>

class QToolButton;

namespace qz {

class UtilVek : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool nuevoenabled READ nuevoenabled WRITE setNuevoenabled)
    Q_PROPERTY(bool borrarenabled READ borrarenabled WRITE setBorrarenabled)
    Q_PROPERTY(bool grabarenabled READ grabarenabled WRITE setGrabarenabled)
    Q_PROPERTY(bool planillaenabled READ planillaenabled WRITE setPlanillaenabled)
    Q_PROPERTY(bool consultaenabled READ consultaenabled WRITE setConsultaenabled)
    Q_PROPERTY(bool reporteenabled READ reporteenabled WRITE setReporteenabled)
    Q_PROPERTY(bool cerrarenabled READ cerrarenabled WRITE setCerrarenabled)
    Q_PROPERTY(bool cancelarenabled READ cancelarenabled WRITE setCancelarenabled)
public:
    explicit UtilVek(QWidget* parent = nullptr, const QString& Name = QString());

    // The command words, in the order of the buttons.
    static const QStringList& Palabras();

    bool Habilitado(const QString& palabra) const;
    void SetHabilitado(const QString& palabra, bool habilitado);

    bool nuevoenabled() const { return Habilitado(QStringLiteral("NUEVO")); }
    void setNuevoenabled(bool v) { SetHabilitado(QStringLiteral("NUEVO"), v); }
    bool borrarenabled() const { return Habilitado(QStringLiteral("BORRAR")); }
    void setBorrarenabled(bool v) { SetHabilitado(QStringLiteral("BORRAR"), v); }
    bool grabarenabled() const { return Habilitado(QStringLiteral("GRABAR")); }
    void setGrabarenabled(bool v) { SetHabilitado(QStringLiteral("GRABAR"), v); }
    bool planillaenabled() const { return Habilitado(QStringLiteral("PLANILLA")); }
    void setPlanillaenabled(bool v) { SetHabilitado(QStringLiteral("PLANILLA"), v); }
    bool consultaenabled() const { return Habilitado(QStringLiteral("CONSULTAR")); }
    void setConsultaenabled(bool v) { SetHabilitado(QStringLiteral("CONSULTAR"), v); }
    bool reporteenabled() const { return Habilitado(QStringLiteral("REPORTE")); }
    void setReporteenabled(bool v) { SetHabilitado(QStringLiteral("REPORTE"), v); }
    bool cerrarenabled() const { return Habilitado(QStringLiteral("CERRAR")); }
    void setCerrarenabled(bool v) { SetHabilitado(QStringLiteral("CERRAR"), v); }
    bool cancelarenabled() const { return Habilitado(QStringLiteral("CANCELAR")); }
    void setCancelarenabled(bool v) { SetHabilitado(QStringLiteral("CANCELAR"), v); }

    // 0: raised buttons; any other value: flat buttons.
    double StyleBar() const { return styleBar_; }
    void SetStyleBar(double style);

    // A key of the form: when it presses an available button, Click is raised
    // and the key is consumed (set to 0).
    void ProcesaTecla(int& KeyCode);

    // The button of a command word (for the forms' layout and the tests).
    QToolButton* Boton(const QString& palabra) const;

signals:
    void Click(const QString& Boton);

private:
    std::map<QString, QToolButton*> botones_;
    double styleBar_ = 1;
};

}  // namespace qz
