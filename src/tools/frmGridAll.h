#pragma once
// The generic F2 look-up: lists the rows of gSessao().gSQLConsulta (columns Codigo and
// Nome) under gSessao().gTituloConsulta and answers the field that asked: the chosen
// code is written into it and an Enter is queued for it, so the field's own validation
// runs as if the user had typed the code. The SQL text is the calling window's own; any
// value it depends on travels in the parameter list.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QLineEdit;

namespace vexqz {

class FlexGrid;

class frmGridAll : public QDialog {
    Q_OBJECT
public:
    frmGridAll(QWidget* parent, QLineEdit* alvo, const QVariantList& parametros = {});
    // A look-up of its own: a fixed query and headings instead of the session's.
    struct Lista {
        QString nome{};          // objectName of the window
        QString titulo{};
        QStringList cabecalhos{};
        QString sql{};           // columns: code, name
        QVariantList parametros{};
        QString contexto{};      // of the error box
        int largura = 520;
    };
    frmGridAll(const Lista& lista, QWidget* parent, QLineEdit* alvo);

    // Shows the look-up modally for target; true when a code was written into it.
    static bool consulta(QWidget* parent, QLineEdit* alvo, const QVariantList& parametros = {});

    // Runs the query into the grid (done when the window is built).
    void carrega();
    // A choice of the data row: writes its code into the target and closes. A row without a
    // code (or out of range) does nothing and answers false.
    bool escolhe(int linha);
    FlexGrid* grid() const { return m_grid; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QLineEdit> m_alvo;
    Lista m_lista;
    FlexGrid* m_grid;
};

}  // namespace vexqz
