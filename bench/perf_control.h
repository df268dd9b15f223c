// The probe's side of a profile under perf record: sampling is switched on
// only while frames are drawn (not while parts load), through perf's control
// fifos, whose paths the bench passes in the environment.
#pragma once

constexpr const char* perf_control_variable = "QUIRADEL_BENCH_PERF_CTL";
constexpr const char* perf_ack_variable = "QUIRADEL_BENCH_PERF_ACK";

// Both do nothing when the probe does not run under perf.
void perf_sampling_on();
void perf_sampling_off();
