/* pcpos_abi.h — the C interface of the two card-terminal plug-ins: the request library of the
 * "آسان پرداخت" kind and the sale control of the "سداد" kind. */
#ifndef TABLORA_PCPOS_ABI_H
#define TABLORA_PCPOS_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Text crosses this interface as zero-terminated UTF-16 (uint16_t units) unless a length is
 * given. Integers are 32-bit signed. No function lets an exception or a signal of its own out:
 * a plug-in written in C++ catches everything at its exports, and so do the program's callbacks. */

/* ---- Request library (first kind of plug-in) ------------------------------------------------
 * The five exports, looked up by these names. */

/* The answer of one request: one line "$POSBUY,code,amount,rrn,stan,datetime,merchant,terminal,
 * card,messageid" ("$POSBIL" and two more fields for a bill payment). The library calls it on the
 * thread that made the request, before the request call returns, and at most once per request.
 * userData is the value given with the request, handed back unchanged. */
typedef void (*PcPosResponseCallback)(const uint16_t* response, void* userData);

/* Blocks until the exchange with the terminal is over. Result: 0 done (the callback has told
 * the outcome), 1 another request is being executed, 6 time-out, 7 cancelled, other codes as
 * the library names them. reserved points to an int32 the caller sets to 0. */
typedef int32_t (*PcPosPaymentFn)(int32_t messageId, int32_t amountRials, const uint16_t* shares,
                                  const uint16_t* invoiceNumber, const uint16_t* requestDateTime,
                                  const uint16_t* address, int32_t port, int32_t timeoutMs,
                                  int32_t* reserved, PcPosResponseCallback callback, void* userData);
typedef int32_t (*PcPosBillPaymentFn)(int32_t messageId, const uint16_t* paymentIds, const uint16_t* billIds,
                                      const uint16_t* requestDateTime, const uint16_t* address, int32_t port,
                                      int32_t timeoutMs, int32_t* reserved, PcPosResponseCallback callback,
                                      void* userData);
/* Nonzero while a request is being executed. */
typedef int32_t (*PcPosIsExecutedFn)(void);
/* Asks the running request to give up; callable from any thread. */
typedef void (*PcPosCancelExecutionFn)(void);
/* The share of the running request's time-out already used, 0 to 100. */
typedef int32_t (*PcPosPercentElapsedTimeFn)(void);

/* ---- Sale control (second kind of plug-in) --------------------------------------------------
 * One session per payment window. Every export takes the session first. */
typedef struct PcPosSaleSession PcPosSaleSession;

/* Told once when a started sale is over, on a thread of the plug-in. */
typedef void (*PcPosSaleDoneCallback)(void* userData);

/* NewPcPos: a fresh session; null when the control cannot start. */
typedef PcPosSaleSession* (*PcPosSessionNewFn)(void);
/* Ends a running sale and frees the session; once it returns no callback of this session comes. */
typedef void (*PcPosSessionFreeFn)(PcPosSaleSession* session);
/* The properties the program sets before a sale. */
typedef void (*PcPosSessionSetTextFn)(PcPosSaleSession* session, const uint16_t* value);
typedef void (*PcPosSessionSetPortFn)(PcPosSaleSession* session, int32_t port);
/* Starts the sale and returns at once: 0 started, anything else not started (no callback). */
typedef int32_t (*PcPosSessionStartSaleFn)(PcPosSaleSession* session, PcPosSaleDoneCallback done, void* userData);
/* Asks the running sale to stop; the done callback still comes. */
typedef void (*PcPosSessionAbortFn)(PcPosSaleSession* session);
/* The sale's result code as 8-bit ASCII text, copied into buffer (at most size bytes, zero
 * terminated when it fits). Returns the code's length in bytes without the terminator. */
typedef int32_t (*PcPosSessionResponseCodeFn)(PcPosSaleSession* session, char* buffer, int32_t size);

#ifdef __cplusplus
}
#endif

/* Export names of the sale control. */
#define PCPOS_SESSION_NEW "PcPosSession_New"
#define PCPOS_SESSION_FREE "PcPosSession_Free"
#define PCPOS_SESSION_SET_IP "PcPosSession_SetIp"
#define PCPOS_SESSION_SET_PORT "PcPosSession_SetPort"
#define PCPOS_SESSION_SET_AMOUNT "PcPosSession_SetAmount"
#define PCPOS_SESSION_SET_RETRY_TIMEOUT "PcPosSession_SetRetryTimeOut"
#define PCPOS_SESSION_SET_RESPONSE_TIMEOUT "PcPosSession_SetResponseTimeout"
#define PCPOS_SESSION_SET_SALE_ID "PcPosSession_SetSaleId"
#define PCPOS_SESSION_START_SALE "PcPosSession_StartSale"
#define PCPOS_SESSION_ABORT "PcPosSession_Abort"
#define PCPOS_SESSION_RESPONSE_CODE "PcPosSession_ResponseCode"

#endif
