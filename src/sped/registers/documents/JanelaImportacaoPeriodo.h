#pragma once
// The import windows that read one unit's documents of a period (host tables or files): the
// unit with its name, the first and last date, and the &Importar / &Limpar / &Fim buttons with
// their run (the other buttons off while it runs, under the hourglass). Each window lays these
// out, adds its own options and checks, and says where the focus goes after the period.
#include <functional>

#include "sped/registers/goodsnotes/NfpSuporte.h"

class QVBoxLayout;

namespace vexqz {
class MaskedEdit;
}

namespace vexqz::docs {

class JanelaImportacaoPeriodo : public nfp::JanelaNfp {
    Q_OBJECT
public:
    // The hints of the two dates and the messages when one is blank.
    struct TextosPeriodo {
        QString dicaInicial, dicaFinal, vaziaInicial, vaziaFinal;
    };

    bool validaUnidade();
    bool validaInicial();
    // Both dates valid and in order: &Importar follows, the focus goes on to aposPeriodo().
    bool validaFinal();
    // The checks before a run; the first failure stops it.
    virtual bool validaTudo() = 0;
    virtual void limpa() = 0;

    QLineEdit* txtUnidade = nullptr;
    QLabel* lblDescUnidade = nullptr;
    MaskedEdit *txtInicial = nullptr, *txtFinal = nullptr;
    QPushButton *cmdIncluir = nullptr, *cmdLimpar = nullptr, *cmdFim = nullptr;

    // DDMMYYYY as YYYYMMDD.
    static QString aaaammdd(const QString& ddmmaaaa);

protected:
    JanelaImportacaoPeriodo(TextosPeriodo textos, QWidget* parent);

    // The unit, its name and the two dates (in this order), with their hints, look-ups and the
    // century a six-digit date gets when left; the unit box narrowed to its width when estreita.
    void criaUnidadePeriodo(bool unidadeEstreita);
    // The buttons under raiz with the hint line; &Importar runs importaPeloBotao().
    void criaBotoes(QVBoxLayout* raiz, const QString& dicaImportar);
    // A run: the checks first (refused: false, nothing run); then corre under the hourglass with
    // the buttons off, depois once the hourglass is gone, and the buttons back on.
    bool executa(const std::function<void()>& corre, const std::function<void()>& depois = {});
    virtual void importaPeloBotao() = 0;
    virtual QWidget* aposPeriodo() { return cmdIncluir; }
    void focoRecebido(QWidget* campo) override;

private:
    TextosPeriodo m_textos;
};

}  // namespace vexqz::docs
