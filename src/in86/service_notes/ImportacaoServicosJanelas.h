#pragma once
// The windows of the service-note imports: from the host tables, the whole own notes
// (frmMovQZFISNFSMIer) and the third parties' notes (frmMovQZFISNFSTMIer: booked receipts,
// headers only, or payable documents, whole notes), both with the line's service code and the
// PIS/Cofins data the host lacks; the receipts' lines and complements (frmMovQZFISNFSTiIer,
// frmMovQZFISNFSTiIerPCe, frmMovQZFISNFSTMReIer); and from text files (frmMovQZFISNFSMItx,
// frmMovQZFISNFSIItx, frmMovQZFISNFSTMItx, frmMovQZFISNFSTIItx). The chooser of each register
// opens them; what was not imported is listed with its reason.
#include "in86/goods_notes/ImportacaoNotasJanelas.h"
#include "in86/service_notes/ImportacaoServicosHost.h"

class QRadioButton;

namespace vexqz {

// The host import of whole notes: unit and period as every host import, then the document
// types, the partners' country, the service code, and the PIS/Cofins (and, for payables, ISS)
// data every imported note takes.
class JanelaImportacaoServicosHost : public JanelaImportacaoNotasHost {
    Q_OBJECT
public:
    explicit JanelaImportacaoServicosHost(bool terceiros, QWidget* parent = nullptr);

    // The checks of the fields beyond unit and dates, in their order; the first failure stops.
    bool ValidaOpcoes();
    bool validaItem();
    bool validaCst(const QString& nome);
    bool validaPercentual(const QString& nome);
    // Payables chosen (third parties only).
    bool contasPagar() const;
    QRadioButton* opcao(int indice) const { return m_opcoes[indice]; }
    in86::ParametrosServicosHost parametros() const;
    void limparTudo();
    void importarComOpcoes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* descricao(const QString& campo);
    bool aviso(QWidget* campo, const QString& mensagem, bool semIcone = false);

    bool m_terceiros;
    QRadioButton* m_opcoes[2] = {nullptr, nullptr};
    QHash<QString, QLabel*> m_descricoes;
    QHash<QString, QString> m_proximo;
};

QWidget* novoFrmMovQZFISNFSMIer();
QWidget* novoFrmMovQZFISNFSTMIer();
QWidget* novoFrmMovQZFISNFSTiIer();
QWidget* novoFrmMovQZFISNFSTiIerPCe();
QWidget* novoFrmMovQZFISNFSTMReIer();
QWidget* novoFrmMovQZFISNFSMItx();
QWidget* novoFrmMovQZFISNFSIItx();
QWidget* novoFrmMovQZFISNFSTMItx();
QWidget* novoFrmMovQZFISNFSTIItx();

// Registers the nine windows with the import chooser.
void registraImportacoesServicos();

}  // namespace vexqz
