#pragma once
// Partner search over the host register SUPAEMPR (customers, suppliers, carriers,
// representatives, others). A double-click writes the partner's type and code into the
// pair of fields of the asking window chosen by the asking field's name (see destinoParceiro)
// and queues an Enter for the code field, so the pair's check runs.
#include <QDialog>
#include <QPointer>

class QComboBox;
class QLineEdit;

namespace vexqz {

class FlexGrid;

class frmBuscaCFT : public QDialog {
    Q_OBJECT
public:
    frmBuscaCFT(QWidget* parent, QLineEdit* campoChamador);

    static bool consulta(QWidget* parent, QLineEdit* campoChamador);

    struct Destino {
        QString campoTipo;
        QString campoCodigo;
        bool valido() const { return !campoCodigo.isEmpty(); }
    };
    // The pair of fields written for an asking field of that name; empty when none applies.
    static Destino destinoParceiro(const QString& nomeCampoChamador);

    void processa();
    bool escolhe(int linha);

    QComboBox* cboTipo() const { return m_tipo; }
    QLineEdit* txtCodigo() const { return m_codigo; }
    QLineEdit* txtNome() const { return m_nome; }
    FlexGrid* grid() const { return m_grid; }

private:
    QPointer<QLineEdit> m_chamador;
    QComboBox* m_tipo;
    QLineEdit* m_codigo;
    QLineEdit* m_nome;
    FlexGrid* m_grid;
};

}  // namespace vexqz
