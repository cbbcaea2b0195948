#pragma once
#include <QDialog>

#include "platform/services/Dialogs.h"

class QLineEdit;

namespace qz {

// The connection component's login: server, database, user and password.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(QWidget* parent = nullptr);
    // Shows the dialog through the dialog service with the request's data and
    // writes the accepted data back.
    static bool Pide(SolicitudLogin& login);
    QLineEdit* txtServidor;
    QLineEdit* txtBaseDeDatos;
    QLineEdit* txtUsuario;
    QLineEdit* txtPassword;
};

}  // namespace qz
