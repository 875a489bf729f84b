#pragma once
// The IN86 file generator window: a file type (where the kind has several), a unit, a
// period, the output file picked in a dialog, and "&Gera Arquivo", which checks the fields
// again (ValidaParametros), writes the file (GeraArquivoIN86) and then its companion
// listing. The hint line then names the file and its records; a failed run says what
// failed and leaves no file under the chosen name. Every IN86 generator is one of these,
// configured by a ConfigGerador.
#include <QList>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>

#include "in86/frame/GeradorIN86.h"
#include "in86/frame/LayoutIN86.h"
#include "in86/frame/In86Window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vexqz::in86 {

// What one option of "Tipo de Arquivo" enables.
struct OpcaoArquivo {
    QString legenda;
    bool unidade = false;
    bool datas = false;
    bool limpaDesabilitados = false;   // the disabled fields lose their text
};

// The selection of one run: SQL with its bound values.
struct SelecaoIN86 {
    QString sql;
    QVariantList params;
};

struct ConfigGerador {
    QString nome;                      // "frmTabQZEExp"
    QString titulo;
    QString tabela;                    // the kind's table name (title and layout of the listing)
    QString rotuloPeriodo;             // "Data de Emissão"
    QList<OpcaoArquivo> opcoes;        // empty: unit and period always
    bool mostraNomeUnidade = false;    // lblDescUnidade
    QString hintOpcao, hintUnidade, hintInicial, hintFinal, hintGerar;
    QString msgInicialVazia, msgFinalVazia;
    QString msgVazioTipo0, msgVazio;   // no row (type 0 / the others; msgVazio empty: msgVazioTipo0)
    // The unit's Enter leads to the file (not the period) for this type; -1 none.
    int tipoSemPeriodo = -1;
    // The selection of a run: type (-1 without options), unit (8), first and last day YYYYMMDD.
    std::function<SelecaoIN86(int tipo, const QString& unidade, const QString& inicial, const QString& final)> selecao;
    // The record builder of the kind (its layout with the kind's rules).
    std::function<MontadorRegistro()> montador;
    // Whether the listing names the unit for a type (none: never).
    std::function<bool(int tipo)> unidadeNaListagem;
    // A calendar year (txtAno) in place of unit and period: the selection gets the year as
    // its first day, the listing's period is the year, and the year taking the focus asks
    // for the file again.
    bool ano = false;
    QString hintAno{};
    QString msgVazioAno{};
    // The unit alone, no period (the file holds every row of the unit; the listing's period
    // is one blank).
    bool semPeriodo = false;
    // A file of the whole company: no unit field.
    bool semUnidade = false;
    // A kind whose records are not one per row of a query writes its file here (instead of
    // selecao and montador): path, type, unit, first and last day YYYYMMDD.
    std::function<ResultadoGeracao(const QString& caminho, int tipo, const QString& unidade, const QString& inicial,
                                   const QString& final)>
        geraArquivo;
    // A kind with several layouts: the layout tag of a run from its last day (YYYYMMDD), handed
    // to montadorDaVariante and to the listing.
    std::function<QString(const QString& final)> variante;
    std::function<MontadorRegistro(const QString& variante)> montadorDaVariante;
    // A further check of the period (DDMMYYYY digits), after the final date's own: the
    // message of a refusal, empty when it passes.
    std::function<QString(const QString& inicial, const QString& final)> regraPeriodo;
    // The period is typed as months (MM/YYYY); the selection gets YYYYMM01 of the first
    // and YYYYMM31 of the last, the listing "MM/YYYY até MM/YYYY".
    bool periodoMensal = false;
    // The listing's kind of a window without type options (the titles' "CP" or "CR").
    QString tipoListagem{};
    // "&Limpar" keeps the chosen type, and the period's first day takes the focus after
    // clearing and after a run.
    bool mantemTipo = false;
    // After the calendar of the first day the focus goes to the unit.
    bool calendarioInicialParaUnidade = false;
    // A click on a type of file moves the focus on to the first field the type needs, as Enter
    // on it does; otherwise only Enter moves on and a click leaves the focus on the type.
    bool clickMovesFocus = false;
};

// The start most generators share: window, title, table and the period's label; the hint
// of "&Gera Arquivo" is the title's; a run without rows says "Não existem registros no
// Período informado". With porUnidade the file holds one unit, whose name the window shows
// and the listing names.
ConfigGerador ConfigGeradorPadrao(const QString& nome, const QString& titulo, const QString& tabela,
                                  const QString& rotuloPeriodo, bool porUnidade = false);

// The calendar year typed ("YYYY" or "YY", the century as DataComSeculo gives it): the
// four-digit year in place, or the refusal ("Ano inválido, formato incorreto.", or
// "Ano não pode ser a futuro. Verifique e corrija." past anoServidor).
QString ValidaAnoCalendario(QString& ano, int anoServidor);

class JanelaGeradorIN86 : public In86Window {
    Q_OBJECT
public:
    explicit JanelaGeradorIN86(ConfigGerador config, QWidget* parent = nullptr);

    // --- Actions (public so the window's tests drive them) ---
    // The type chosen, its fields enabled; the focus moves on to the first of them when moveOn.
    void escolheTipo(int tipo, bool moveOn = true);
    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaAno();
    void escolheArquivo();
    bool validaParametros();
    void gera();
    void limpar();

    int tipo() const;
    QLineEdit* campo(const QString& nome) const;
    QPushButton* botao(const QString& nome) const;
    QLabel* comentario() const { return m_hint; }
    // The last run: records written (0 when nothing was written) and what failed.
    qint64 ultimosRegistros() const { return m_registros; }
    QString ultimoErro() const { return m_erro; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool validaData(QLineEdit* campo, const QString& vazia);
    void foca(QWidget* w);
    // The field that starts the window again after a run or "&Limpar".
    QWidget* primeiroCampo() const;
    QString periodo() const;

    ConfigGerador m_cfg;
    QList<QRadioButton*> m_opcoes;
    QLineEdit* m_unidade = nullptr;
    QLineEdit* m_inicial = nullptr;
    QLineEdit* m_final = nullptr;
    QLineEdit* m_arquivo = nullptr;
    QLineEdit* m_ano = nullptr;
    QLabel* m_descUnidade = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_gerar = nullptr;
    QPushButton* m_limpar = nullptr;
    QPushButton* m_fim = nullptr;
    bool m_validacao = false;
    bool m_aberta = false;
    qint64 m_registros = 0;
    QString m_erro;
};

}  // namespace vexqz::in86
