ardour {
	["type"]    = "dsp",
	name        = "Ondrix Cycle Probe",
	category    = "Utility",
	license     = "MIT",
	author      = "Ondrix",
	description = [[Passes audio through untouched and times the process cycles. A "mark" probe goes before the plug-in under test, a "measure" probe after it: the measure probe finds the mark probe and records how long the plug-in took in each cycle.]]
}

-- Shared memory, as 32-bit ints, read and reset by the harness.
local RESET, CYCLES, PERIOD, GAP_MAX, GAP_2, GAP_4, GAP_8, GAP_SUM_MS = 0, 1, 2, 3, 4, 5, 6, 7
local ROLE, STAMP, SPAN_MAX, SPAN_HALF, SPAN_FULL, SPAN_SUM_MS, PARTNER = 8, 9, 10, 11, 12, 13, 14
local SPAN_2MS = 15
-- When the last four cycles over 2 ms ended (monotonic microseconds, as
-- `perf record -k mono` stamps its samples, modulo WRAP), in turn.
local LATE_ENDS, LATE_KEPT = 16, 4
local SLOTS = LATE_ENDS + LATE_KEPT
local WRAP = 0x80000000

local last = 0
local gap_sum, span_sum = 0, 0
local mark = nil -- the mark probe's shared memory, found on the first measuring cycle

function dsp_ioconfig ()
	return { { audio_in = -1, audio_out = -1 } }
end

function dsp_params ()
	return { { ["type"] = "input", name = "Measure", min = 0, max = 1, default = 0, toggled = true } }
end

function dsp_init (rate)
	self:shmem ():allocate (SLOTS)
	self:shmem ():clear ()
end

local function reset (shm)
	for i = 1, SLOTS - 1 do
		if i ~= ROLE and i ~= STAMP and i ~= PARTNER then shm:atomic_set_int (i, 0) end
	end
	shm:atomic_set_int (RESET, 0)
	last, gap_sum, span_sum = 0, 0, 0
end

local function bump (shm, i) shm:atomic_set_int (i, shm:atomic_get_int (i) + 1) end
local function raise (shm, i, v) if v > shm:atomic_get_int (i) then shm:atomic_set_int (i, v) end end

local function find_mark ()
	for route in Session:get_routes ():iter () do
		local i = 0
		while true do
			local proc = route:nth_processor (i)
			if proc:isnil () then break end
			local insert = proc:to_insert ()
			if not insert:isnil () then
				local lua = insert:plugin (0):to_luaproc ()
				if not lua:isnil () and lua:name () == "Ondrix Cycle Probe"
					and lua:shmem ():atomic_get_int (ROLE) == 1 then
					return lua:shmem ()
				end
			end
			i = i + 1
		end
	end
	return nil
end

function dsp_run (ins, outs, n_samples)
	local now = ARDOUR.LuaAPI.monotonic_time ()
	local shm = self:shmem ()
	if shm:atomic_get_int (RESET) ~= 0 then reset (shm) end

	for c = 1, #outs do
		if ins[c] ~= outs[c] then ARDOUR.DSP.copy_vector (outs[c], ins[c], n_samples) end
	end

	local period = math.floor (1e6 * n_samples / Session:nominal_sample_rate ())
	local measuring = CtrlPorts:array ()[1] > 0
	shm:atomic_set_int (PERIOD, period)
	shm:atomic_set_int (ROLE, measuring and 2 or 1)
	shm:atomic_set_int (STAMP, now % WRAP)
	bump (shm, CYCLES)

	if last ~= 0 then
		local gap = now - last
		raise (shm, GAP_MAX, gap)
		if gap > 2 * period then bump (shm, GAP_2) end
		if gap > 4 * period then bump (shm, GAP_4) end
		if gap > 8 * period then bump (shm, GAP_8) end
		gap_sum = gap_sum + gap
		shm:atomic_set_int (GAP_SUM_MS, gap_sum // 1000)
	end
	last = now

	if measuring then
		if not mark then mark = find_mark () end
		if mark then
			shm:atomic_set_int (PARTNER, 1)
			local span = (now - mark:atomic_get_int (STAMP)) % WRAP
			raise (shm, SPAN_MAX, span)
			if span > period // 2 then bump (shm, SPAN_HALF) end
			if span > period then bump (shm, SPAN_FULL) end
			-- The real-time goal is absolute: no cycle over 2 ms whatever the buffer.
			if span > 2000 then
				shm:atomic_set_int (LATE_ENDS + shm:atomic_get_int (SPAN_2MS) % LATE_KEPT, now % WRAP)
				bump (shm, SPAN_2MS)
			end
			span_sum = span_sum + span
			shm:atomic_set_int (SPAN_SUM_MS, span_sum // 1000)
		end
	end
end
