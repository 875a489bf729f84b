#pragma once
// The MDI main window: the numbered menu tree, dispatch of menu entries to their
// windows, function rights, the active-connection row of this station.
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSet>

#include "shell/WindowRegistry.h"

class QMdiArea;
class QAction;
class QMenu;
class QAbstractButton;
class QKeyEvent;

namespace vexqz {

class mdiMain : public QMainWindow, public WindowHost::Host {
    Q_OBJECT
public:
    explicit mdiMain(QWidget* parent = nullptr);
    ~mdiMain() override;

    // WindowHost::Host
    QWidget* openEntry(const QString& menuControl) override;
    QWidget* showChild(QWidget* window) override;
    void setEntryEnabled(QWidget* window, bool enabled) override;
    void arrange(QWidget* window) override;
    QWidget* widget() override { return this; }

    QAction* action(const QString& menuControl) const;
    QMdiArea* mdiArea() const { return m_area; }
    // Re-applies the function rights to the whole tree (done at each activation).
    void aplicaPermissoes();

protected:
    // Alt+letter of a button of the active window presses that button rather than opening
    // the menu entry with the same letter.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    // A disabled window activated (a click on its frame, the keyboard) gives the front to the
    // first still open of the windows shown while it was disabled: the one it opened.
    void cedeFrente(QMdiSubWindow* sub);
    // A window enabled again after a sub-window: its frame in front and the focus on the
    // control that had it when the window was disabled.
    void devolveFrente(QWidget* window);
    QMdiArea* m_area = nullptr;
    QMap<QString, QAction*> m_actions;     // by control name
    QMap<QString, QWidget*> m_open;        // open window by control name
    QSet<QString> m_disabled;              // entries disabled while a sub-window of theirs is open
    QHash<QObject*, QList<QPointer<QMdiSubWindow>>> m_abertasDesativada;  // shown while a window was disabled
    QSet<QString> m_autorizadas;           // function codes granted at sign-in
    QHash<QObject*, QPointer<QWidget>> m_focoDesativada;  // the focus a window had when disabled
    QSet<QObject*> m_focoVigiada;
    bool m_ativacaoPendente = false;  // the activation's work waits for a run's end          // windows whose end clears their entry above
};

// The enabled, visible buttons of window whose mnemonic ("&Próximo": Alt+P) is the key, in the
// order Tab reaches them.
QList<QAbstractButton*> mnemonicButtons(QWidget* window, const QKeyEvent* key);

}  // namespace vexqz
