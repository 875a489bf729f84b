#pragma once
// The batch delete of the other operations, the fixed-asset credits and the withholdings: a
// unit, the operation's period and a code range (participant or credit base), Excluir counting
// the selection, asking, and deleting each row with its processes in its own transaction. A
// register lays out its own filters between the period and the buttons, and gives its table,
// its selection and its own checks through the hooks.
#include <QSize>

#include "sped/registers/documents/JanelaImportacaoPeriodo.h"

class QComboBox;

namespace vexqz {

class DocumentTable;

namespace outras {

class JanelaExclusaoOperacoes : public docs::JanelaImportacaoPeriodo {
    Q_OBJECT
public:
    struct Config {
        QString tituloPeriodo;    // the period's frame
        QString rotuloFaixa;      // caption of the code range
        int larguraFaixa = 14;
        QString dicaFaixaInicial, dicaFaixaFinal;
        QString tituloConsultaFaixa, consultaFaixa;  // F2 on the range
        bool empresaNaConsultaFaixa = false;         // its "?" bound to the login company
        QString mensagemFaixa;    // initial code above the final
        QString dicaExcluir;
        QSize tamanho;
    };
    // A configuration whose range is the company's participants.
    static Config faixaParticipantes();

    bool validaFinal() override;
    bool validaTudo() override;
    void exclui();
    void limpa() override;

    QLineEdit *txtCodigoTerInicial = nullptr, *txtCodigoTerFinal = nullptr;
    QPushButton* cmdExcluir = nullptr;

protected:
    JanelaExclusaoOperacoes(Config config, QWidget* parent);

    // The table and the selection over it ("... = ? AND ...", its values into params).
    virtual const DocumentTable& tabela() const = 0;
    virtual QString condicao(QVariantList& params) const = 0;
    // The register's checks before and after the code range's; false stops.
    virtual bool validaAntesDaFaixa() { return true; }
    virtual bool validaAposFaixa() { return true; }
    // "&Limpar" of the register's own filters.
    virtual void limpaProprios() {}

    // The rows of the unit (0) and of the period (1) are laid out; the register adds its own
    // from row 2, creating the range fields with criaFaixa where the Tab order wants them and
    // placing them with poeFaixa, then calls conclui.
    void criaFaixa();
    void poeFaixa(int linha);
    // The Enter on the range's final field moves to proximo (the first enabled button when none).
    void conclui(QWidget* proximo);
    // A code list of a range: blank takes vazio, else its leading largura characters must be
    // digits (invalido refused); the code into codigo.
    bool validaCodigoLista(QComboBox* lista, int largura, const QString& vazio, const QString& invalido,
                           QString& codigo);

private:
    Config m_cfg;
};

}  // namespace outras
}  // namespace vexqz
