#pragma once
// Postal-code search over CEP. A double-click on a row writes its 8-digit CEP into the
// asking window's CEP field, chosen by the asking field's name (see campoCEPDestino), and
// queues an Enter for it so the field's validation runs.
#include <QDialog>
#include <QPointer>

class QLineEdit;

namespace vexqz {

class FlexGrid;

class frmBuscaCEP : public QDialog {
    Q_OBJECT
public:
    frmBuscaCEP(QWidget* parent, QLineEdit* campoChamador);

    // Shows the search modally; true when a CEP was written.
    static bool consulta(QWidget* parent, QLineEdit* campoChamador);

    // Name of the field that receives the CEP for an asking field of that name.
    static QString campoCEPDestino(const QString& nomeCampoChamador);

    // "&Processar": lists the codes that match the filters.
    void processa();
    bool escolhe(int linha);

    QLineEdit* txtCEP() const { return m_cep; }
    QLineEdit* txtEndereco() const { return m_endereco; }
    QLineEdit* txtCidade() const { return m_cidade; }
    QLineEdit* txtUF() const { return m_uf; }
    FlexGrid* grid() const { return m_grid; }

private:
    QPointer<QLineEdit> m_chamador;
    QLineEdit* m_cep;
    QLineEdit* m_endereco;
    QLineEdit* m_cidade;
    QLineEdit* m_uf;
    FlexGrid* m_grid;
};

}  // namespace vexqz
