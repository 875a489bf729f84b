#pragma once
// The windows that work on one unit's documents of a period (imports from host tables or files,
// batch deletes): the unit with its name, the first and last date, and the action / &Limpar /
// &Fim buttons with their run (the other buttons off while it runs, under the hourglass). Each
// window lays these out (or takes the standard filter grid), adds its own options and checks,
// and says where the focus goes after the period.
#include <functional>

#include "sped/registers/other/JanelaOutras.h"

class QGridLayout;
class QGroupBox;
class QVBoxLayout;

namespace vexqz {
class MaskedEdit;
}

namespace vexqz::docs {

class JanelaImportacaoPeriodo : public outras::JanelaOutras {
    Q_OBJECT
public:
    // The hints of the two dates and the messages when one is blank.
    struct TextosPeriodo {
        QString dicaInicial, dicaFinal, vaziaInicial, vaziaFinal;
    };

    bool validaUnidade();
    bool validaInicial();
    // Both dates valid and in order: &Importar follows, the focus goes on to aposPeriodo().
    virtual bool validaFinal();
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
    // the buttons off, depois once the hourglass is gone, the buttons back on and the focus on
    // focoAposExecucao().
    bool executa(const std::function<void()>& corre, const std::function<void()>& depois = {});
    virtual void importaPeloBotao() {}
    virtual QWidget* aposPeriodo() { return cmdIncluir; }
    virtual QWidget* focoAposExecucao();
    void focoRecebido(QWidget* campo) override;

    // The standard filter grid: the window's column of rows, a grid on top holding the unit and
    // the period framed under titulo, unit and dates at a fixed width. Placed by poeUnidadePeriodo.
    void criaFiltroEmQuadro(const QString& tituloPeriodo);
    QVBoxLayout* raiz() const { return m_raiz; }
    QGridLayout* grade() const { return m_grade; }
    QGroupBox* quadroPeriodo() const { return m_quadroPeriodo; }
    // The unit's row at row 0 (its name over colunasNome columns) and the period's frame at
    // row 1 over colunasPeriodo columns.
    void poeUnidadePeriodo(int colunasNome, int colunasPeriodo);
    // Below the filter grid: the action's button (object name, caption, hint), "&Limpar" running
    // limpa and "&Fim" closing the window, with the hint line. Answers the action's button.
    QPushButton* criaBotoes(const QString& nome, const QString& texto, const QString& dica);

    // Both dates valid and the first not after the last.
    bool periodoValido();
    // Unit, initial and final date, each in validation mode.
    bool validaFiltro();

private:
    TextosPeriodo m_textos;
    QPushButton* m_acao = nullptr;
    QVBoxLayout* m_raiz = nullptr;
    QGridLayout* m_grade = nullptr;
    QGroupBox* m_quadroPeriodo = nullptr;
};

}  // namespace vexqz::docs
