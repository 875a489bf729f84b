/*
 * Turns Qt values into text parameters, sends statements through libpq's pipeline mode and later
 * matches the server's answers to them. The queueing methods call enter() to switch the connection
 * over, then append to m_sent what libpq accepted. sync() walks m_sent in that same order, so the
 * list must mirror what went over the wire. m_prepared outlives a round, and sync() removes from
 * it the names whose prepare did not succeed. After send(), enter() refuses further statements
 * until sync() has run.
 */
#include "platform/PostgresPipeline.h"

#include <QDate>
#include <QLocale>
#include <postgresql/libpq-fe.h>
#include <utility>

#include "platform/PostgresText.h"

namespace vexqz {

std::optional<QByteArray> PostgresPipeline::textOf(const QVariant& v, bool* isNull) {
    *isNull = false;
    switch (v.typeId()) {
    case QMetaType::UnknownType: *isNull = true; return QByteArray();
    // The null mark comes from the string itself: a null QString becomes SQL NULL, an empty one
    // stays an empty text.
    case QMetaType::QString: {
        const auto* s = static_cast<const QString*>(v.constData());
        *isNull = s->isNull();
        return s->toUtf8();
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        *isNull = v.isNull();
        return v.toString().toLatin1();
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!qIsFinite(d)) return std::nullopt;
        *isNull = v.isNull();
        // The fewest digits that read back as the same double: 0.1 goes as "0.1", with no rounding
        // to a fixed precision.
        return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate: {
        const auto* d = static_cast<const QDate*>(v.constData());
        *isNull = d->isNull();
        return d->toString(Qt::ISODate).toLatin1();
    }
    default: return std::nullopt;
    }
}

bool PostgresPipeline::enter() {
    // A round sent whole is read before anything more is queued.
    if (m_roundSent) return false;
    if (m_inPipeline) return true;
    // An open transaction is accepted, even a failed one; only a connection with a command still
    // running is turned away.
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK || PQtransactionStatus(m_conn) == PQTRANS_ACTIVE) return false;
    if (!PQenterPipelineMode(m_conn)) return false;
    m_inPipeline = true;
    return true;
}

bool PostgresPipeline::texts(const QVariantList& params, std::vector<QByteArray>& texts,
                             std::vector<const char*>& values) {
    // Both vectors get their full size first, because values keeps pointers into texts; the caller
    // must keep texts alive until the libpq call returns.
    texts.resize(size_t(params.size()));
    values.resize(size_t(params.size()));
    for (qsizetype i = 0; i < params.size(); ++i) {
        bool isNull = false;
        std::optional<QByteArray> t = textOf(params.at(i), &isNull);
        if (!t) return false;
        texts[size_t(i)] = std::move(*t);
        values[size_t(i)] = isNull ? nullptr : texts[size_t(i)].constData();
    }
    return true;
}

bool PostgresPipeline::queue(const QString& sql, const QVariantList& params) {
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    // Values are converted before enter(), so an unsupported one is refused without switching the
    // connection to pipeline mode.
    if (!PostgresPipeline::texts(params, texts, values) || !enter()) return false;
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        // The counter only grows, so a text prepared again after sync() dropped it gets a fresh
        // name.
        const QByteArray name = "vexqz_w_" + QByteArray::number(++m_names);
        if (!PQsendPrepare(m_conn, name.constData(), pgtext::numbered(sql).constData(), 0, nullptr)) return false;
        it = m_prepared.emplace(sql, name).first;
        // A prepare takes position -1 and leaves m_queued alone: two calls with one new text give
        // entries at -1, 0 and 1.
        m_sent.push_back({sql, name, -1});
    }
    if (!PQsendQueryPrepared(m_conn, it->second.constData(), int(values.size()), values.data(), nullptr, nullptr, 0))
        return false;
    m_sent.push_back({sql, {}, m_queued++});
    return true;
}

bool PostgresPipeline::queueOnce(const QString& sql, const QVariantList& params) {
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    if (!PostgresPipeline::texts(params, texts, values) || !enter()) return false;
    if (!PQsendQueryParams(m_conn, pgtext::numbered(sql).constData(), int(values.size()), nullptr, values.data(), nullptr,
                           nullptr, 0))
        return false;
    m_sent.push_back({sql, {}, m_queued++});
    return true;
}

// The text goes out as it stands, without numbering any ? in it. The parameter form of the call is
// used because pipeline mode does not allow PQsendQuery.
bool PostgresPipeline::queueText(const QString& sql) {
    if (!enter()) return false;
    if (!PQsendQueryParams(m_conn, sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)) return false;
    m_sent.push_back({sql, {}, m_queued++});
    return true;
}

void PostgresPipeline::send() {
    // A round that could not be sent is told by sync as a connection gone.
    if (m_inPipeline && !m_roundSent) m_roundSent = PQpipelineSync(m_conn) == 1;
}

std::optional<PostgresPipeline::Failure> PostgresPipeline::sync() {
    if (!m_inPipeline) return std::nullopt;
    std::optional<Failure> failure;
    // Keeps the first failure only. Without a result the message is the connection's own, and
    // without an entry the position stays -1.
    auto failed = [&](const Sent* s, PGresult* r) {
        if (failure) return;
        // As Qt's driver words a statement's error: the server's message with its code, then its own.
        QString code;
        QString message = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(m_conn));
        if (r) {
            code = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
            message += QStringLiteral("(%1)").arg(code);
        }
        failure = Failure{QSqlError(QStringLiteral("QPSQL: Unable to create query"), message,
                                    QSqlError::StatementError, code),
                          s ? s->sql : QString(), s ? s->position : -1};
    };
    // A round send() already closed must not get a second sync point, since the reading below
    // stops at the first one; the exchange also clears the flag for the next round.
    const bool sent = std::exchange(m_roundSent, false) || PQpipelineSync(m_conn) == 1;
    if (!sent) failed(nullptr, nullptr);
    bool broken = !sent;
    // A statement whose answer never came: the round is lost with the connection. A connection
    // that ends after every answer came (the server stopping once the round's COMMIT answered)
    // loses nothing of it.
    bool unanswered = false;
    for (const Sent& s : m_sent) {
        bool ok = !broken;
        unanswered = unanswered || broken;
        // Each statement's answers end with a null result.
        while (!broken) {
            PGresult* r = PQgetResult(m_conn);
            if (!r) break;
            const ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_FATAL_ERROR) {
                failed(&s, r);
                ok = false;
            } else if (status == PGRES_PIPELINE_ABORTED) {
                ok = false;
            }
            PQclear(r);
            if (PQstatus(m_conn) == CONNECTION_BAD) broken = true;
        }
        // If new texts A and B are queued and A's execution fails, A's prepare was answered and
        // its name stays, while B's prepare was skipped and its name is forgotten, so B is
        // prepared anew next time.
        if (!ok && !s.preparedAs.isEmpty()) m_prepared.erase(s.sql);
    }
    if (broken) {
        // Nothing more will come over a connection gone; the statements not answered go with it.
        if (!failure && unanswered) failed(nullptr, nullptr);
        for (const Sent& s : m_sent)
            if (!s.preparedAs.isEmpty()) m_prepared.erase(s.sql);
    } else {
        // The sync's own answer closes the round.
        while (PGresult* r = PQgetResult(m_conn)) {
            const bool end = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (end) break;
        }
    }
    m_sent.clear();
    m_queued = 0;
    // libpq leaves pipeline mode only once the answers are read, hence its place after the loops;
    // the driver can then use the connection again.
    PQexitPipelineMode(m_conn);
    m_inPipeline = false;
    return failure;
}

}  // namespace vexqz
