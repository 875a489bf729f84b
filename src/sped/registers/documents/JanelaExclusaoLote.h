#pragma once
// The batch-delete window every document register shares: a unit, a date range read as
// emission date and/or a second date, own and third-party notes where the kind has them, number,
// model and participant ranges, cancelled or regular documents; Excluir counts the selection,
// asks, and deletes each document with its rows in its own transaction. A register gives its
// captions and options as a Config and its selection and range rules in the three hooks.
#include <QSize>
#include <functional>

#include "frame/FormWindow.h"


class QCheckBox;

namespace vexqz::docs {

// The run of a batch delete's "&Excluir": &Limpar and &Fim off while it lasts; after valida
// passes, exclui runs under the hourglass with &Excluir off (a database error is told, the
// documents already deleted staying deleted), then &Excluir is on again and foco gets the focus.
void executaExclusaoLote(QPushButton* excluir, QPushButton* limpar, QPushButton* fim, QWidget* foco,
                         const std::function<bool()>& valida, const std::function<void()>& exclui);

class JanelaExclusaoLote : public FormWindow {
    Q_OBJECT
public:
    struct Config {
        QString nome, titulo, dicaExcluir;
        QString opcaoData;         // caption of the second date option
        QString dicaEmissao = QStringLiteral("Informação será selecionada pela data de emissão");
        QString dicaOpcaoData;
        QString rotuloOpcaoData;   // the date label when only the second date is chosen
        bool emissaoMarcada = true;
        bool datasExclusivas = false;   // one date or the other (option buttons)
        bool datasEmMoldura = false;    // the date options framed, named OptConsulta0/1
        bool tipoNota = true;           // the own/third-party boxes
        bool propriaPrimeiro = false;   // "Própria" before "Terceiro" in its frame
        bool ambasFixamTipo = true;     // both dates chosen: both kinds, not to be changed
        bool tipoDataAntesDoTipoNota = false;  // order of those two checks before a delete
        bool tipoDataAoAbrir = true;    // the date rule runs once when the window opens
        bool limpaCancelados = false;   // &Limpar unticks "Doc. Cancelados" too
        bool modelo = true;             // the model range
        int colunasModelo = 3;          // shown width of the model fields
        int larguraNumero = 9;          // characters a number bound takes...
        int colunasNumero = 9;          // ...and shows
        QSize tamanho{640, 330};
    };

    JanelaExclusaoLote(Config config, QWidget* parent = nullptr);

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaTipoData();
    bool validaTudo();
    void exclui();
    void limpa();

    QLineEdit *txtUnidade, *txtCodigoInicial, *txtCodigoFinal, *txtCodigoSecInicial = nullptr,
        *txtCodigoSecFinal = nullptr, *txtCodigoTerInicial, *txtCodigoTerFinal;
    MaskedEdit *txtInicial, *txtFinal;
    QCheckBox *chkEmissao, *chkSegundaData, *chkNFEntrada = nullptr, *chkNFSaida = nullptr, *chkCancelado;
    QLabel *lblDescUnidade, *lblData;
    QPushButton *cmdExcluir, *cmdLimpar, *cmdFim;

protected:
    // Before any check: the ranges brought to their stored form, where the register does so.
    virtual void preparaFaixas() {}
    // After the other checks: the range rules of the register.
    virtual bool verificaFaixas() { return true; }
    // Counts, asks and deletes the selection (database errors are thrown).
    virtual void excluiSelecao() = 0;

    // A refused range ("numero", "modelo" or "participante" takes the focus); true when the
    // message is empty.
    bool recusaFaixa(const QString& mensagem, const QString& campo);
    // The typed date as YYYYMMDD.
    static QString anoMesDia(const QString& ddmmyyyy);

    void focoRecebido(QWidget* campo) override;

private:
    Config m_cfg;
};

}  // namespace vexqz::docs
