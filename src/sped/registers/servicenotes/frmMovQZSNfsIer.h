#pragma once
// "Importação de Notas Fiscais de Serviço": fills the service-note register from the host's
// NFS-e, receivables, receipts and payables for one unit and period, with the defaults the host
// lacks typed per kind. Opened by the service-note window, which stays disabled until this
// window closes.
#include "sped/registers/documents/JanelaImportacaoPeriodo.h"
#include "sped/registers/servicenotes/ServiceNoteImport.h"

class QCheckBox;
class QGroupBox;

namespace vexqz {

class frmMovQZSNfsIer : public docs::JanelaImportacaoPeriodo {
    Q_OBJECT
public:
    // The defaults of one kind (receipts use only the type range, the credit base and the box).
    struct Secao {
        QLineEdit *docInicial = nullptr, *docFinal = nullptr, *percBC = nullptr, *servico = nullptr,
                  *stPis = nullptr, *percPis = nullptr, *stCofins = nullptr, *percCofins = nullptr,
                  *codBcCred = nullptr;
        QLabel *descServico = nullptr, *descPis = nullptr, *descCofins = nullptr, *descBcCred = nullptr;
        QCheckBox* opcao = nullptr;
        int largura = 10;
        bool creditoPis = false, creditoCofins = false;
    };

    explicit frmMovQZSNfsIer(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Importação de Notas Fiscais de Serviço"); }

    bool validaPercentual(QLineEdit* campo);
    bool validaServico(Secao& s);
    bool validaSituacao(Secao& s, bool pis);
    bool validaBaseCredito(Secao& s);
    bool validaTudo() override;
    ParametrosImportacaoServicos parametros() const;
    // "&Importar": checks, then the kinds ticked. Answers the result (interrupted when refused).
    ResultadoImportacaoServicos importa();
    void limpa() override;
    // Warns when the payables kind is ticked and the period holds no payable with NFS-e data.
    void verificaPagamentos();

    QCheckBox* chkTipoNota[3];
    Secao propria, recebimentos, pagamentos;

protected:
    void importaPeloBotao() override { importa(); }
    QWidget* aposPeriodo() override;

private:
    QGroupBox* montaSecao(Secao& s, const QString& titulo, const QString& sufixo, bool completa, int largura);
    QWidget* depoisDaBase(const Secao& s) const;
};

}  // namespace vexqz
