#pragma once

#include "Servicos.h"

#include <QDeadlineTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// What a call on a worker and the window that waits for it share: the worker says each time it
// moves on, and learns when the window has given up on it.
class Andamento
{
public:
    // The worker moved on (a page drawn, a block sent): the window waits anew from here.
    void avanca() { passos_.fetch_add(1, std::memory_order_relaxed); }
    // The window stopped waiting: whatever the worker still does is dropped.
    bool abandonada() const { return abandonada_.load(); }

    unsigned passos() const { return passos_.load(std::memory_order_relaxed); }
    void abandona() { abandonada_ = true; }

private:
    std::atomic<unsigned> passos_{0};
    std::atomic<bool> abandonada_{false};
};

// A call into a service outside the program (a print server, a spooler) that may never answer:
// it runs on a thread of its own, and the window waits for it only so long without news of it,
// its repaints let through meanwhile (never the clerk's keys or clicks, which wait their turn),
// so that it never looks dead. Its result; nothing when the time ran out. The thread then goes
// on alone, told through `Andamento::abandonada`, and what it brings is dropped: it must hold
// nothing of the caller's.
template <typename R>
std::optional<R> ExecutaComLimite(Atividade& atividade, std::chrono::milliseconds limite,
                                  std::function<R(Andamento&)> tarefa)
{
    struct Estado {
        std::mutex trava;
        std::condition_variable pronto;
        std::optional<R> resultado;
        Andamento andamento;
    };
    const auto estado = std::make_shared<Estado>();
    std::thread([estado, tarefa = std::move(tarefa)] {
        R resultado = tarefa(estado->andamento);
        const std::lock_guard guarda(estado->trava);
        estado->resultado = std::move(resultado);
        estado->pronto.notify_all();
    }).detach();

    QDeadlineTimer prazo(limite);
    unsigned passos = 0;
    std::unique_lock guarda(estado->trava);
    while (!estado->resultado) {
        if (estado->andamento.passos() != passos) {
            passos = estado->andamento.passos();
            prazo.setRemainingTime(limite);
        } else if (prazo.hasExpired()) {
            estado->andamento.abandona();
            return std::nullopt;
        }
        guarda.unlock();
        atividade.processaEventos();
        guarda.lock();
        estado->pronto.wait_for(guarda, std::chrono::milliseconds(10),
                                [&] { return estado->resultado.has_value(); });
    }
    return std::move(estado->resultado);
}
