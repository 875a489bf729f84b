#pragma once
// The import of an IN86 register from a fixed-width text file, and its window.
//
// The import layout is data (LayoutImportacao): the lengths a line may have, the positions
// of the date and the code, and the column each stretch of the line goes to. Each line is
// checked (length, date YYYYMMDD, code not blank); an accepted line replaces the row of its
// code: delete and insert together under a savepoint, so a failing insert keeps the old
// row. Lines end with CR LF, CR or LF. Every refused or failed line is logged with its
// number, the field and the value; the run goes on with the next line. Values are bound,
// apostrophes and all. Commits are batched (kLinhasPorCommit); a lock ends the run with
// what was committed before it.
//
// The dates stay YYYYMMDD as the tables store them: a file written by an IN86 generator
// (DDMMYYYY) is not an import file.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/Valor.h"
#include "in86/frame/In86Window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vexqz::in86 {

struct CampoImportacao {
    int inicio = 1;            // first position, from 1
    int largura = 0;
    QString coluna;
    // >= 0: the digits are a number with these implied decimals (bound as a number).
    int decimaisImplicitos = -1;
    // Stored trimmed and zero-filled to its width: the register's form of a document
    // number, so one document keeps one key.
    bool preencheZeros = false;
    // When given, the text stored is this function of the stretch read (a code cleaned of its
    // marks, say); numbers are not passed through it.
    std::function<QString(const QString&)> ajuste{};
};

// A check of a stretch of the line, for layouts that check more than the date and the code.
enum class Verificacao {
    NaoBranco,    // not blank after trimming
    Data,         // YYYYMMDD digits of a valid date
    DataOuZeros,  // as Data, or "00000000"
    Numerico,     // digits only (blanks around allowed; a sign or a blank field refused)
    Opcoes,       // one of opcoes
    Funcao,       // funcao answers for the whole line (a look-up of the row it belongs to)
};
// The columns the window gives every row (the unit, the year), as the importer holds them.
using ColunasFixas = QList<QPair<QString, QVariant>>;
// The text of one of those columns; empty when the window gives none.
QString ColunaFixa(const ColunasFixas& fixos, const QString& coluna);
struct VerificacaoCampo {
    int inicio = 1;
    int largura = 0;
    Verificacao tipo = Verificacao::NaoBranco;
    QString mensagem;          // "... inválido, registro não será aceito. Linha "
    QStringList opcoes{};
    std::function<bool(const QString& linha, const ColunasFixas& fixos)> funcao{};
    // False: the refusal shows the message and the line number only.
    bool mostraValor = true;
};

struct LayoutImportacao {
    QString tabela;
    QList<int> tamanhos;        // line lengths accepted
    CampoImportacao data;       // the date, YYYYMMDD
    CampoImportacao codigo;     // the key beside CODIGOEMP
    QString msgCodigoBranco;    // "... inválido, registro não será aceito. Linha "
    QList<CampoImportacao> campos;  // every column but CODIGOEMP (date and code included)
    // When given, these checks run in their order instead of the date and code checks.
    QList<VerificacaoCampo> verificacoes{};
    // The columns of the line that name the row replaced (beside CODIGOEMP and the window's
    // own columns); empty: the code's column.
    QStringList chave{};
    // The column of the unit the window asks for (empty: a register of the whole company);
    // it joins the insert and the row replaced.
    QString colunaUnidade{};
    // Layouts whose later fields move with the line's date (the stretch of `data`, YYYYMMDD):
    // a line whose date text is below antesDe is read with these fields and checks instead
    // (the same columns in the same order).
    QString antesDe{};
    QList<CampoImportacao> camposAnteriores{};
    QList<VerificacaoCampo> verificacoesAnteriores{};
    // Registers kept in one table (payables and receivables): the column that names the
    // register, set among the window's columns. A line whose key holds a row of another
    // register is listed with msgOutroRegistro (then the line number and the key) and that
    // row is kept.
    QString colunaRegistro{};
    QString msgOutroRegistro{};
};

// The line's stretch as a number with implied decimals (digits only, blanks around).
std::optional<Valor> NumeroImplicito(const QString& trecho, int decimais);
// Whether a stretch of a line passes a check.
bool VerificaCampo(const VerificacaoCampo& v, const QString& trecho);
// The checks every layout starts from: the date, then the code not blank. A layout that
// checks more appends its own to these.
QList<VerificacaoCampo> VerificacoesPadrao(const LayoutImportacao& l);
// The import fields of a kind: the file's positions (its IN86 layout) and the columns given, in
// the layout's order; numbers read as digits with 2 implied decimals unless decimais names the
// column with its own.
QList<CampoImportacao> CamposImportacao(const QString& tabela, const QStringList& colunas,
                                        const QHash<QString, int>& decimais = {});
// A check whose refusal reads "<mensagem>, registro não será aceito. Linha <n>".
VerificacaoCampo VerificacaoRecusa(int inicio, int largura, Verificacao tipo, const QString& mensagem,
                                   const QStringList& opcoes = {});
// The layout of a register of a code, its date and a description: the date (YYYYMMDD) from
// 1, the code from 9 and the description (45) right after it.
LayoutImportacao LayoutCodigoDescricao(const QString& tabela, const QString& colunaCodigo, int larguraCodigo,
                                       const QString& msgCodigoBranco);

struct ResultadoImportacaoTexto {
    qint64 linhas = 0;
    qint64 gravadas = 0;
    qint64 recusadas = 0;
    bool interrompida = false;  // a row held by another station stopped the run
};

class ImportadorTextoIN86 {
public:
    static constexpr int kLinhasPorCommit = 500;
    explicit ImportadorTextoIN86(LayoutImportacao layout);
    // Each occurrence, as the window lists it (without the final ".").
    std::function<void(const QString&)> ocorrencia;
    // Columns the window sets for every row (the year, the unit): written, and part of the
    // key of the row replaced.
    QList<QPair<QString, QVariant>> fixos;
    // Imports the file into the login company; throws ErroArquivo when it cannot be read.
    ResultadoImportacaoTexto importa(const QString& caminho);

private:
    void informa(const QString& texto);
    LayoutImportacao m_layout;
};

// The layouts of the three auxiliary registers.
LayoutImportacao LayoutImportacaoParticipantes();
LayoutImportacao LayoutImportacaoItens();
LayoutImportacao LayoutImportacaoProventosDescontos();

// The window: a file picked in a dialog, "&Importar", the occurrence list.
class JanelaImportacaoTexto : public In86Window {
    Q_OBJECT
public:
    JanelaImportacaoTexto(const QString& nome, const QString& titulo, LayoutImportacao layout, QWidget* parent = nullptr);

    // Adds the message and "." to lstOcorrências.
    void UpdateStatus(const QString& mensagem);
    bool ValidaArquivoTexto(const QString& modo);
    void escolheArquivo();
    void defineArquivo(const QString& caminho);
    void importar();
    QListWidget* ocorrencias() const { return m_lista; }
    QPushButton* botao(const QString& nome) const;
    const ResultadoImportacaoTexto& resultado() const { return m_resultado; }
    // A parameter of the window above the file (the year, the unit): its row of controls,
    // its check before a run, and the columns it gives every row written.
    struct Parametro {
        QWidget* linha = nullptr;
        std::function<bool()> valida;
        std::function<QList<QPair<QString, QVariant>>()> colunas;
    };
    void defineParametro(const Parametro& p);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LayoutImportacao m_layout;
    QString m_caminho;
    bool validaUnidade();
    QLineEdit* m_arquivo = nullptr;
    QLineEdit* m_unidade = nullptr;     // only for a layout with colunaUnidade
    QLabel* m_descUnidade = nullptr;
    QListWidget* m_lista = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_importar = nullptr;
    QPushButton* m_limpar = nullptr;
    QPushButton* m_fim = nullptr;
    ResultadoImportacaoTexto m_resultado;
    Parametro m_parametro;
};

}  // namespace vexqz::in86
