// The shard of the table of ASP requests side by side that this test runs
// (see asp-side-by-side-harness.mjs).
import { casesHere } from '../lib/shards.mjs';
import { ASP_SIDE_BY_SIDE_CASES, aspSideBySideChecks } from './asp-side-by-side-harness.mjs';

aspSideBySideChecks(casesHere(ASP_SIDE_BY_SIDE_CASES));
