#pragma once
// The imports of the other operations and of the withholdings from the host's receivables
// (DOCUMENTOR/PARCELAR) and payables (DOCUMENTOP/PARCELAP). Each row written replaces the row
// stored under its key (an operation with its processes) in one transaction. Host rows are
// read as a stream: memory does not grow with the number of documents. No widgets but the
// parent of the messages.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include "common/Valor.h"

class QWidget;

namespace vexqz {

struct ResultadoImportacaoOutras {
    int lidos = 0;          // groups read from the host (one per unit, partner and day)
    int gravados = 0;       // rows written
    int falhas = 0;         // rows the database refused (the old row kept)...
    QStringList naoGravadas;  // ...each named with the cause, told once at the end of the run
    bool interrompida = false;  // a record held by another station ended the run
    // Partners of the withholding import without a participant row ("C00001" ...).
    QStringList semParticipante;
};

struct ParametrosOutrasOperacoes {
    QString empresa, unidade;
    QDate inicial, final_;
    bool despesas = false;     // payables (arrival date) instead of receivables (issue date)
    bool importacao = false;   // expenses: foreign partners (origin "1") instead of domestic ones
    QString tipoInicial = QStringLiteral("C"), tipoFinal = QStringLiteral("T");
    QString codigoInicial = QStringLiteral("00000"), codigoFinal = QStringLiteral("99999");
    QString documentoInicial = QString(10, QLatin1Char(' ')), documentoFinal = QStringLiteral("ZZZZZZZZZZ");
    Valor percBC, percPis, percCofins;
    QString indOper, mercadoria, stribPis, stribCofins, bcCred;
};

// One row per unit, partner and day: the day's instalment values summed (a partner's
// documents of one day at different times make one row, never one replacing another).
class ImportacaoOutrasOperacoes {
public:
    explicit ImportacaoOutrasOperacoes(ParametrosOutrasOperacoes p, QWidget* janela = nullptr)
        : m_p(std::move(p)), m_janela(janela) {}
    // Database errors outside a row's write are thrown to the caller.
    ResultadoImportacaoOutras executa();

private:
    ParametrosOutrasOperacoes m_p;
    QWidget* m_janela;
    QHash<QString, QString> m_contas;
};

struct ParametrosRetencoes {
    QString empresa, unidade;
    QDate inicial, final_;
    QString tipoInicial = QStringLiteral("C"), tipoFinal = QStringLiteral("T");
    QString codigoInicial = QStringLiteral("00000"), codigoFinal = QStringLiteral("99999");
    bool pessoaFisica = false;  // participants with a CPF instead of a CNPJ
    QString indCondDecl = QStringLiteral("0"), indNatReceita = QStringLiteral("0");
};

// One row per unit, nature, source, revenue code and day of receipt, summing the
// instalments of the qualifying documents received within the period. A participant whose
// PIS and Cofins codes differ gives a PIS row and a Cofins row, each with its own share of
// the total.
class ImportacaoRetencoes {
public:
    explicit ImportacaoRetencoes(ParametrosRetencoes p, QWidget* janela = nullptr)
        : m_p(std::move(p)), m_janela(janela) {}
    ResultadoImportacaoOutras executa();

private:
    ParametrosRetencoes m_p;
    QWidget* m_janela;
};

}  // namespace vexqz
