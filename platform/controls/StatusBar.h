#pragma once
// The status bar of the forms: panels numbered from 1, each with its text and
// a key by which code finds it. A panel number that does not exist raises
// 35600, as the common controls do.
#include <QStatusBar>
#include <memory>
#include <vector>

class QLabel;

namespace qz {

constexpr long kErrIndiceFueraDeLimites = 35600;

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    class Panel {
    public:
        explicit Panel(QLabel* etiqueta) : etiqueta_(etiqueta) {}
        QString Text() const;
        void SetText(const QString& texto);
        QString Key() const { return key_; }
        void SetKey(const QString& key) { key_ = key; }

    private:
        QLabel* etiqueta_;
        QString key_;
    };

    explicit StatusBar(QWidget* parent = nullptr);
    ~StatusBar() override;

    // Adds a panel at the right end; returns it.
    Panel& AddPanel(const QString& Key = QString(), const QString& Text = QString());
    int PanelCount() const { return static_cast<int>(paneles_.size()); }
    Panel& Panels(int indice);  // from 1

private:
    std::vector<std::unique_ptr<Panel>> paneles_;
};

}  // namespace qz
