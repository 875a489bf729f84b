#pragma once
// The import of an IN86 register from a fixed-width text file, and its window.
//
// The import layout is data (LayoutImportacao): the lengths a line may have, the positions
// of the date and the code, and the column each stretch of the line goes to. Each line is
// checked (length, date YYYYMMDD, code not blank); an accepted line replaces the row of its
// code (delete and insert). Lines end with CR LF, CR or LF; a line past the longest length
// is only measured, never read whole. Every refused or failed line is logged with its
// number, the field and the value (a database error with the database's own words); the run
// goes on with the next line. Values are bound, apostrophes and all. Commits are batched
// (kLinhasPorCommit): an error undoes its own line only, the rest of the batch is kept. A
// run that cannot go on (the file cannot be read on, the database takes no batch) ends
// with where it stopped and why.
//
// The dates stay YYYYMMDD as the tables store them: a file written by an IN86 generator
// (DDMMYYYY) is not an import file.
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/Valor.h"
#include "in86/frame/In86Window.h"
#include "in86/frame/OccurrenceList.h"

class QIODevice;
class QLabel;
class QLineEdit;
class QListView;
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
// The refusal of a note's emission date, in the goods and the service notes' files alike.
inline const QString kEmissaoInvalida = QStringLiteral("Data de Emissão inválida");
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
    qint64 bloqueadas = 0;      // lines not written: their row was held by another station
    // The run stopped before the end of the file (the file could not be read on, or the
    // database would not take the open batch); the list's last line says where and why.
    bool interrompida = false;
    QString motivo;             // why it stopped
};

class ImportadorTextoIN86 {
public:
    static constexpr int kLinhasPorCommit = 500;
    explicit ImportadorTextoIN86(LayoutImportacao layout);
    // Each occurrence, as the window lists it (without the final ".").
    std::function<void(const QString&)> ocorrencia;
    // When given, the line in progress is told here by its number instead of as the
    // occurrence "Processando Arquivo <path> linha: <n>" (the window lists it cheaply).
    std::function<void(qint64 linha)> progresso;
    // Columns the window sets for every row (the year, the unit): written, and part of the
    // key of the row replaced.
    QList<QPair<QString, QVariant>> fixos;
    // Imports the file into the login company; throws ErroArquivo when it cannot be opened.
    // A line the database refuses fails alone and the run goes on; a run that cannot go on
    // ends with "Importação interrompida na linha <n>: <cause>" in place of the closing line.
    ResultadoImportacaoTexto importa(const QString& caminho);
    // The same from a device open for reading; caminho names it in the list.
    ResultadoImportacaoTexto importa(QIODevice& arquivo, const QString& caminho);

private:
    void informa(const QString& texto);
    LayoutImportacao m_layout;
};

// The layouts of the three auxiliary registers.
LayoutImportacao LayoutImportacaoParticipantes();
LayoutImportacao LayoutImportacaoItens();
LayoutImportacao LayoutImportacaoProventosDescontos();

// The window: a file picked in a dialog, "&Importar", the occurrence list. A window of one
// unit (its layout's or its parameter's) keeps "&Importar" off after a run until a file is
// chosen again and puts the focus back on the unit; "&Limpar" empties the list and the
// unit with its name, keeping the chosen file.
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
    void limpar();
    QListView* ocorrencias() const { return m_lista; }
    // The list's entries as shown.
    QStringList textosOcorrencias() const;
    QPushButton* botao(const QString& nome) const;
    const ResultadoImportacaoTexto& resultado() const { return m_resultado; }
    // A parameter of the window above the file (the year, the unit): its row of controls,
    // its check before a run, the columns it gives every row written, and the field that
    // takes the focus after a run (a unit; none: the window's rule for the year).
    struct Parametro {
        QWidget* linha = nullptr;
        std::function<bool()> valida;
        std::function<QList<QPair<QString, QVariant>>()> colunas;
        QWidget* unidade = nullptr;
    };
    void defineParametro(const Parametro& p);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool validaUnidade();
    // Shows the list and the hint line as the run goes, a few times a second at most.
    void mostraAndamento(bool agora);

    LayoutImportacao m_layout;
    QString m_caminho;
    QLineEdit* m_arquivo = nullptr;
    QLineEdit* m_unidade = nullptr;     // only for a layout with colunaUnidade
    QLabel* m_descUnidade = nullptr;
    QListView* m_lista = nullptr;
    OccurrenceList* m_ocorrencias = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_importar = nullptr;
    QPushButton* m_limpar = nullptr;
    QPushButton* m_escolher = nullptr;  // "...": picks the file shown in m_arquivo
    QPushButton* m_fim = nullptr;
    ResultadoImportacaoTexto m_resultado;
    Parametro m_parametro;
    bool m_executando = false;
    QElapsedTimer m_relogio;
    QString m_andamento;                // the line in progress, for the hint line
};

}  // namespace vexqz::in86
