#pragma once
// The IN86 check windows on the check frame: one required unit, the two dates, the window's
// code ranges, its named "Valida" boxes and the check report of the last query. A window is
// a description (DefinicaoIN86); the SQL of each is in its own file and binds every value.
#include <QDate>
#include <QSqlQuery>
#include <memory>

#include "checks/frame/CheckWindow.h"
#include "checks/frame/RelatorioConsulta.h"

namespace vexqz::checks {

struct DefinicaoIN86 {
    QString nome;        // "frmConQZNfPM"
    QString titulo;      // caption
    QString menu;        // caption of the menu entry (the report's program line)
    QString rotuloData;  // "Data de Emissão" / "Data de Entrada"
    QString dicaDataInicial;
    QString dicaDataFinal;
    QList<FaixaCodigo> codigos;
    bool tipoNF = false;
    QStringList caixas;       // captions of the "Valida" boxes
    QStringList nomesCaixas;  // their control names
    QStringList valores;      // `txtCampo`
    int mostradas = 0;
    QList<Coluna> colunas;
    QList<FaixaOrdem> ordem;
    Qt::SortOrder primeiraTexto = Qt::DescendingOrder;  // as TipoRegistro's
    Qt::SortOrder primeiraChave = Qt::AscendingOrder;
    std::function<QString(const CheckWindow&)> tituloResultado;
    std::function<void(CheckWindow&)> consulta;
    std::function<bool(CheckWindow&)> validaPropria;
    // The report.
    QString tituloRelatorio;
    int margem = 7;
    std::function<QStringList(const FiltrosConsulta&)> filtros;
    QStringList colunasRelatorio;
    std::function<QStringList(const FlexGrid&, int linha)> bloco;
    // Variants of the other registers' checks.
    bool unidade = true;            // the required unit field
    bool unidadeOpcional = false;   // a unit field the window checks itself, for some options only
    bool semDatas = false;          // no date range
    std::function<void(CheckWindow&, QVBoxLayout*)> filtrosProprios;  // filters of the window's own
    std::function<void(CheckWindow&)> limpaProprios;                  // "&Limpar" of them
    bool linhaEmBranco = true;      // an empty line after each block
    std::function<QString(const FiltrosConsulta&)> tituloRelatorioDe;  // a title line with filters
    // One month ("##/####", typed MMYYYY) or one calendar year ("####") in `txtInicial` in place
    // of the date range, validated on Enter and before each query, with an F2 look-up of the
    // periods that have rows (the statement's Codigo is YYYYMM or YYYY; one "?" is the company).
    enum class Periodo { Datas, Mes, Ano };
    Periodo periodo = Periodo::Datas;
    QString rotuloPeriodo;
    QString dicaPeriodo;
    QString consultaPeriodoTitulo;
    QString consultaPeriodoSql;
    // Boxes beside the "Valida" frame (captions and control names), unticked by "&Limpar".
    QStringList caixasFora;
    QStringList nomesCaixasFora;
};

class In86CheckWindow : public CheckWindow {
public:
    In86CheckWindow(const DefinicaoIN86& d, QWidget* parent = nullptr);

    const DefinicaoIN86& definicao() const { return m_def; }
    // The filters of the last query (what the report prints).
    const FiltrosConsulta& filtrosConsultados() const { return *m_filtros; }
    ReportFrame relatorio() const;
    void imprimir();

private:
    In86CheckWindow(const DefinicaoIN86& d, std::shared_ptr<FiltrosConsulta> filtros, QWidget* parent);
    DefinicaoIN86 m_def;
    std::shared_ptr<FiltrosConsulta> m_filtros;
};

// --- Building blocks of the windows ---------------------------------------------------------

// Ranges: note numbers are zero-filled to their width as the registers store them; codes are
// blank-padded.
// A blank-padded code range (the final bound's default all "Z") with its hints and the message
// for an initial code above the final one; with an F2 look-up when given its statement, whose
// one "?" is bound to the company.
FaixaCodigo faixaCodigo(const QString& nome, const QString& rotulo, int largura, const QString& dicaInicial,
                        const QString& dicaFinal, const QString& mensagemMaior, const QString& consultaTitulo = {},
                        const QString& consultaSql = {});
FaixaCodigo faixaNumero(const QString& nome, int largura = 6);
FaixaCodigo faixaModelo(const QString& nome, const QString& rotulo = QStringLiteral("Documento"));
FaixaCodigo participantRange(const QString& nome);
FaixaCodigo faixaItem(const QString& nome);
// The item range of the stock checks (movements and inventory): "Código da Mercadoria", its
// order told as "... inicial maior que a final ...".
FaixaCodigo faixaItemEstoque();

// Company, unit, then each (column, range field name) pair as >= / <=.
CondicaoSql filtroBase(const CheckWindow& w, const QString& alias, const QList<QPair<QString, QString>>& faixas);
// The date bounds on a column (each only when given).
void filtroDatas(const CheckWindow& w, CondicaoSql& c, const QString& coluna);
// The date bounds as extra SQL for a sub-query (" AND col >= ?"...), appending to params.
QString datasSubconsulta(const CheckWindow& w, const QString& coluna, QVariantList& params);

// The row a whose participant, item (column) or analytic account (column) is not registered for
// its company.
QString semParticipante(const QString& a);
QString semItem(const QString& a, const QString& coluna);
QString semConta(const QString& a, const QString& coluna);

// Runs the statement and fills the grid; text cells are right-trimmed, hook fills the rest.
void preencheIN86(CheckWindow& w, const QString& sql, const QVariantList& params,
                  const CheckWindow::GanchoLinha& gancho = {});

// Column builders with the widths the cells make.
inline Coluna colTexto(const QString& t, int campo, Coluna::Alinha a = Coluna::Esquerda) { return colunaTexto(t, campo, a); }
inline Coluna colValor(const QString& t, int campo, int chave, int decimais = 2) { return colunaValor(t, campo, chave, decimais); }
Coluna colMensagem();

// The header's total against the sum of its lines, both in cents, so a sum of binary
// fractions never differs by itself; a header without lines has no sum and is not listed.
QString somaDivergeCentavos(const QString& cabecalho, const QString& somaDetalhe, const QString& detalheFrom);

// The period field's Enter validation: the message, or "" with the field's text rewritten
// (MMYYYY; the four-digit year). A two-digit year gains its century; a period after today's is
// refused, the current one accepted.
QString validaMesIN86(QString& mmyyyy, const QDate& hoje);
QString validaAnoIN86(QString& ano, const QDate& hoje);
// A look-up's YYYYMM as the month field's MMYYYY.
QString mesDaConsulta(const QString& yyyymm);
// The month of the last validation as YYYYMM ("" when the field holds none).
QString mesSql(const CheckWindow& w);

// The messages of a row, joined without separator.
QString mensagemCancelada(const QString& cancelada);
QString mensagemFatura(const QString& tipoFatura);
QString mensagemMovFisico(const QString& mov);
// "A VISTA" / "A PRAZO" / "".
QString rotuloFatura(const QString& tipoFatura);

}  // namespace vexqz::checks
