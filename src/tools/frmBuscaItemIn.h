#pragma once
// Item search over the SPED item register (xModulo "QZSCadastroItem") or the IN86 one
// ("QZCadastroItem") of the login company. Pairs of boxes ("Com ..." index 0, "Sem ..."
// index 1) keep the items that appear, or do not appear, in another register; the asking
// window ticks one before showing the search. A double-click writes the chosen code into
// the asking window's field chosen by that window's name and the asking field's name (see
// campoItemDestino) and queues an Enter for it.
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLineEdit;

namespace vexqz {

class FlexGrid;

class frmBuscaItemIn : public QDialog {
    Q_OBJECT
public:
    frmBuscaItemIn(QWidget* parent, QLineEdit* campoChamador);

    // caixaCom: the pair whose "Com" box opens ticked (the register the asking window keeps).
    static bool consulta(QWidget* parent, QLineEdit* campoChamador, const QString& modulo,
                         const QString& caixaCom = {});

    // The field written for an asking field in a window of that name; empty when none applies.
    static QString campoItemDestino(const QString& nomeJanela, const QString& nomeCampo);

    // "&Processar".
    void processa();
    bool escolhe(int linha);

    QLineEdit* xModulo() const { return m_modulo; }
    QLineEdit* txtCodigo() const { return m_codigo; }
    QLineEdit* txtDescricao() const { return m_descricao; }
    // A box of a pair by its name ("chkNFe", "chkNFs", "chkNFSs", "chkNFSe", "chkEstq", "chkInv",
    // "chkEst") and index (0 "Com", 1 "Sem"); nullptr for an unknown one.
    QCheckBox* caixa(const QString& nome, int indice) const;
    FlexGrid* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void habilitaFiltros();
    QPointer<QLineEdit> m_chamador;
    QLineEdit* m_modulo;
    QLineEdit* m_codigo;
    QLineEdit* m_descricao;
    FlexGrid* m_grid;
};

}  // namespace vexqz
