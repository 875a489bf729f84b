#pragma once
// The EFD-Reinf event files of one run: R-1000, R-1070, R-2010, R-2020, R-2060 and R-2099,
// one event per file, in layout v1_04_00 (UTF-8 XML written with QXmlStreamWriter, which
// escapes the texts). Every event is built and checked before any file is written: a
// required value missing or malformed, or a negative amount, stops the run naming the row
// and the field, and no file comes out. The files of a run replace the earlier run's files
// under the same base name all together or not at all, so a folder never mixes two runs.
//
// The files are unsigned (the schema's ds:Signature comes with signing) and nothing is
// written back to the registers: event statuses stay as they are.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <stdexcept>

#include "common/Valor.h"

namespace vexqz::reinf {

// The contact person of R-1000 (a host partner).
struct ContatoReinf {
    QString nome, cpf, foneFixo, foneCelular, email;
};

// The software house of R-1000 (a host partner).
struct SoftHouseReinf {
    QString cnpj, razaoSocial, contato, telefone, email;
};

// What the generator window holds for a run.
struct ParametrosReinf {
    QString empresa;
    QDate inicial, final;
    QString ambiente = QStringLiteral("1");          // tpAmb
    QString classTrib;                               // two digits
    QString indEscrituracao = QStringLiteral("1");
    QString indDesoneracao = QStringLiteral("0");
    QString indAcordoIsenMulta = QStringLiteral("0");
    int indSitPJ = 0;
    bool retificadora = false;
    QString recibo;                                  // receipt of the events rectified
    ContatoReinf contato;
    SoftHouseReinf softHouse;
    // The closing flags of R-2099.
    bool servicosTomados = false, servicosPrestados = false, cprb = false, pagamentos = false, semMovimento = false;
};

// One event ready to be written.
struct EventoReinf {
    QString codigo;    // "1000", "1070", ...
    QString id;        // the event's id attribute
    QByteArray xml;
};

// A run stopped by the data: the message names the event, the row and the field.
class ErroEventoReinf : public std::runtime_error {
public:
    explicit ErroEventoReinf(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    QString texto() const { return m_texto; }

private:
    QString m_texto;
};

inline const QString kSchemaBaseReinf = QStringLiteral("http://www.reinf.esocial.gov.br/schemas/");
inline const QString kVersaoLeiaute = QStringLiteral("v1_04_00");
inline const QString kVerProc = QStringLiteral("1.4");

// The run's time stamp YYYYMMDDhhmmss: the server's time, or the second after the last
// run's stamp when the clock has not passed it, so the ids of two runs never repeat.
// `ultimo` holds the last stamp given and is updated.
QString carimboExecucao(const QDateTime& servidor, QDateTime& ultimo);
// The same, with the process's own memory of the last run.
QString carimboExecucao(const QDateTime& servidor);

// "ID1" + CNPJ root (8) + "000000" + stamp (14) + sequence (5): 36 characters.
QString idEvento(const QString& raizCnpj, const QString& carimbo, int sequencia);

// An amount as the layout writes it: "1234,50" (no grouping, comma, two decimals).
// Nothing for a negative amount or one beyond 14 integer digits.
std::optional<QString> valorReinf(const Valor& valor);

// A stored text without its trailing white space (blanks, tabs, line ends), as the events
// and the generator's checks take it.
QString withoutTrailingWhitespace(const QString& text);

// The chosen output name split on its file name (never on a folder): the part before the
// name's first "." and the rest from there. A name without "." gets ".xml".
struct NomeSaidaReinf {
    QString base, extensao;
};
NomeSaidaReinf divideNomeSaida(const QString& nome);
// The file of the n-th (0-based) event of a kind that yields `total` events: base + code
// + extension, with "-001", "-002"… before the extension when the kind yields several.
QString nomeArquivoEvento(const NomeSaidaReinf& nome, const QString& codigo, int indice, int total);

// Builds every event of the run, in run order. Throws ErroEventoReinf or DatabaseError;
// writes nothing.
class GeradorEventosReinf {
public:
    GeradorEventosReinf(ParametrosReinf parametros, QString carimbo);

    // Called before each kind of event with the window's status text.
    std::function<void(const QString&)> aoIniciarEvento;

    QVector<EventoReinf> monta();

    // The contributor's registration number of the run (the CNPJ root).
    const QString& nrInsc() const { return m_nrInsc; }

    void GeraEventoR1000();
    void GeraEventoR1070();
    void GeraEventoR2010();
    void GeraEventoR2020();
    void GeraEventoR2060();
    void GeraEventoR2099();

private:
    void geraServicos(bool tomados);
    QString proximoId();
    void etapa(const QString& texto);

    ParametrosReinf m_p;
    QString m_carimbo;
    QString m_nrInsc;
    int m_sequencia = 0;
    QVector<EventoReinf> m_eventos;
};

// Writes the events under the output name and answers the files written. The run's files,
// and the removal of what an earlier run left under the same base name (any event code,
// numbered or not), take effect together at the end: a run that fails (ErroArquivo) or dies
// before then leaves the earlier run's files as they were. aoGravarArquivo is called after
// each event file is written, before any of them takes its name.
QStringList gravaEventosReinf(const QString& nomeSaida, const QVector<EventoReinf>& eventos,
                              const std::function<void(const QString&)>& aoGravarArquivo = {});

}  // namespace vexqz::reinf
