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
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vexqz::in86 {

// A check a stretch of the line must pass (after the date and the code).
enum class VerificacaoCampo {
    Nenhuma,
    Valor2Casas,   // digits only: an amount with 2 implied decimals, stored divided by 100
    Sinal,         // exactly "D" or "C"
    NaoBranco,     // not only blanks
    NumeroDocumento,  // not only blanks; stored trimmed and zero-filled to the width
};

struct CampoImportacao {
    int inicio = 1;            // first position, from 1
    int largura = 0;
    QString coluna;
    VerificacaoCampo verificacao = VerificacaoCampo::Nenhuma;
    QString mensagem{};        // the refusal ("... inválido, registro não será aceito. Linha ")
};

struct LayoutImportacao {
    QString tabela;
    QList<int> tamanhos;        // line lengths accepted
    CampoImportacao data;       // the date, YYYYMMDD
    CampoImportacao codigo;     // the key beside CODIGOEMP
    QString msgCodigoBranco;    // "... inválido, registro não será aceito. Linha "
    QList<CampoImportacao> campos;  // every column but CODIGOEMP (date and code included)
    // The row replaced: CODIGOEMP and these columns (empty: CODIGOEMP and the code).
    QStringList colunasChave{};
    // The column of the unit the window names (empty: a register of the whole company);
    // it joins the insert and the row replaced.
    QString colunaUnidade{};
};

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
    // The unit of a layout with colunaUnidade (blank-padded to 8).
    QString unidade;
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
class JanelaImportacaoTexto : public QWidget {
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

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
};

}  // namespace vexqz::in86
