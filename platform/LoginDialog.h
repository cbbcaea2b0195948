#pragma once
#include <QDialog>

class QLineEdit;

namespace qz {

// The connection component's login: server, database, user and password.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(QWidget* parent = nullptr);
    QLineEdit* txtServidor;
    QLineEdit* txtBaseDeDatos;
    QLineEdit* txtUsuario;
    QLineEdit* txtPassword;
};

}  // namespace qz
